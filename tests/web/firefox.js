// SPDX-License-Identifier: MIT
// Firefox ESR over WebDriver BiDi, through the npm package puppeteer-core
// (geckodriver is not packaged in Debian): the Firefox driver of
// tests/web/engines.py. Reads one JSON command a line on its standard
// input, {"command": NAME, ...arguments}, and answers each with one line,
// {"value": ...} or {"error": "..."}. DIZI_NPM_MODULES names the
// node_modules folder that holds puppeteer-core.
'use strict';
const path = require('path');
const readline = require('readline');
const puppeteer = require(path.join(process.env.DIZI_NPM_MODULES || '', 'puppeteer-core'));

let browser = null;
let page = null;
let requests = [];

const commands = {
  // touch: a phone's touch screen, the primary pointer a coarse one
  // (WebDriver BiDi has no touch emulation in Firefox ESR).
  async launch({executable, language, width, height, touch}) {
    const phone = touch ? {
      'ui.primaryPointerCapabilities': 1,
      'ui.allPointerCapabilities': 1,
      'dom.maxtouchpoints.testing.value': 5,
    } : {};
    browser = await puppeteer.launch({
      browser: 'firefox',
      executablePath: executable,
      headless: true,
      defaultViewport: {width, height},
      // The language the page reads (navigator.language), and no network
      // of its own beyond what puppeteer already turns off.
      extraPrefsFirefox: {
        'intl.accept_languages': language,
        'layout.css.devPixelsPerPx': '1.0',
        'network.captive-portal-service.enabled': false,
        'network.connectivity-service.enabled': false,
        ...phone,
      },
    });
    // A tab of its own, which has the focus as a person's window has it
    // (the first one has not), in the viewport's size.
    const first = await browser.pages();
    page = await browser.newPage();
    for (const tab of first) await tab.close();
    await page.setViewport({width, height});
    page.on('request', (request) => requests.push(request.url()));
  },
  async get({address}) {
    await page.goto(address, {waitUntil: 'load'});
  },
  // The body becomes a function in node; puppeteer sends its source, so
  // the page evaluates no text of its own (a content security policy
  // holds).
  async js({body, args}) {
    return page.evaluate(new Function(body), ...args);
  },
  async keys({actions}) {
    // WebDriver's key codes pass through puppeteer unchanged.
    for (const [action, key] of actions) await page.keyboard[action](key);
  },
  async pointer({x, y, press}) {
    await page.mouse.move(x, y);
    if (press) {
      await page.mouse.down();
      await page.mouse.up();
    }
  },
  async screenshot() {
    return page.screenshot({encoding: 'base64'});
  },
  async viewport(viewport) {
    await page.setViewport(viewport);
  },
  async tap({x, y}) {
    await page.touchscreen.tap(x, y);
  },
  async requests() {
    const asked = requests;
    requests = [];
    return asked;
  },
  async quit() {
    await browser.close();
    browser = null;
  },
};

const lines = readline.createInterface({input: process.stdin});
let queue = Promise.resolve();
lines.on('line', (line) => {
  queue = queue.then(async () => {
    let answer;
    try {
      const {command, ...args} = JSON.parse(line);
      const value = await commands[command](args);
      answer = {value: value === undefined ? null : value};
    } catch (error) {
      answer = {error: String(error && error.stack || error)};
    }
    process.stdout.write(JSON.stringify(answer) + '\n');
  });
});
lines.on('close', () => queue.then(async () => {
  if (browser) await browser.close();
  process.exit(0);
}));
