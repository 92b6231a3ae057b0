// SPDX-License-Identifier: MIT
// The page's side of the web layer: gives the program the window's
// elements as it asks (Page.h), and reports the browser's events in them to
// the program (Events.cpp) in the order a desktop window gets them. Runs
// once the window's first frame is painted (Window.html), before the
// program: the program's calls arrive once it has started.
'use strict';

// The window is in the page itself (made from the form description at build
// time), so the browser paints it in the page's first frame; the program
// starts right after that frame and takes it over. Its WebAssembly is in the
// page in base64 (the data block #program-wasm, put there by
// scripts/web-page.py), and is handed to emscripten's loader through
// instantiateWasm. (It is not compressed: the browser's gzip decoder is
// missing from Safari before 16.4, which older iPhones and Macs keep.)
var Module = {
  instantiateWasm(imports, receive) {
    const text = document.getElementById('program-wasm').textContent;
    // The browser's own decoder where it has one (Chromium 140 and later).
    const bytes = Uint8Array.fromBase64
      ? Uint8Array.fromBase64(text)
      : Uint8Array.from(atob(text), (character) => character.charCodeAt(0));
    if (typeof WebAssembly !== 'object') {
      Module.onAbort();
      return {};
    }
    WebAssembly.instantiate(bytes, imports).then((result) => receive(result.instance), () => Module.onAbort());
    return {};
  },
  // A browser that cannot run the program (WebAssembly missing, switched
  // off as in Safari's Lockdown Mode, or too old) ends the start as an error
  // in it does: the window goes, and the error box says why, rather than a
  // window that never takes a key.
  onAbort() {
    if (Page.started()) return;
    Page.showErrorBox('Dizidozivuzude',
      'Dieser Browser kann das Programm nicht ausführen: WebAssembly fehlt, ist abgeschaltet oder zu alt.');
  },
};

const Page = (() => {
  const elements = [];       // by the number the program knows them by
  const tooltips = new Map();  // element number -> {text, showMs, hideMs}
  const kinds = ['form', 'panel', 'label', 'edit', 'bevel', 'image', 'statusbar'];
  let started = false;
  const windowElement = document.getElementById('window');
  const windowWidth = parseFloat(windowElement.style.width);

  const program = (name, ...args) => Module['_dizi_' + name](...args);
  const rgb = (c) => `rgb(${c & 255},${(c >> 8) & 255},${(c >> 16) & 255})`;
  const numberOf = (target) => {
    const element = target && target.closest ? target.closest('[data-control]') : null;
    return element ? Number(element.dataset.control) : -1;
  };

  // The element of each component is in the page already, by its name; the
  // program takes it over, and with it its caption, which is the program's
  // to say from then on.
  function create(kind, name, caption) {
    const element = windowElement.dataset.name === name
      ? windowElement : windowElement.querySelector(`[data-name="${CSS.escape(name)}"]`);
    if (!element) throw new Error(`The page holds no element for ${name}`);
    const number = elements.length;
    if (kinds[kind] === 'label' && element.textContent !== caption) element.textContent = caption;
    if (kinds[kind] === 'edit') routeKeys(element, number);
    element.dataset.control = number;
    elements.push(element);
    return number;
  }

  // -- What screen readers find --
  // The elements are the browser's own: a field is a text box, a result an
  // output element whose text is its caption, named by the hint's short
  // part (setAccessibleName, from the program). A result or a status panel
  // that changes is not read out unasked, as a desktop label is not: the
  // output element and the status bar would otherwise be live regions that
  // speak on every keystroke and every move of the pointer. The bevels and
  // the header's picture are drawing only. (scripts/form_markup.py marks
  // them so.)
  function setAccessibleName(number, name, description) {
    const element = elements[number];
    element.setAttribute('aria-label', name);
    if (description) element.setAttribute('aria-description', description);
    else element.removeAttribute('aria-description');
  }

  // -- Input fields --
  let typing = false;     // the page itself is typing into a field
  let clicked = false;    // the field being entered was pressed with the pointer
  let keepSelection = false;
  const texts = new Map();  // element number -> the text the program last heard of

  function changed(input, number) {
    if (texts.get(number) === input.value) return;
    texts.set(number, input.value);
    program('changed', number);
  }

  // Types one character as a desktop field does: through the window's
  // filter, then into the field (Backspace deletes), keeping the browser's
  // own undo history.
  function type(input, number, character) {
    const code = character.codePointAt(0);
    // The filter judges 8-bit characters; one beyond them arrives as "?".
    const key = code < 256 ? code : 63;
    const result = program('key_press', number, key);
    if (result === 0) return;
    const text = result === key ? character : String.fromCharCode(result);
    if (result !== 8 && result < 32) return;  // control characters type nothing
    // A full field takes no more characters, as the desktop's fields do.
    const selected = input.selectionEnd - input.selectionStart;
    if (result !== 8 && input.maxLength > 0 && input.value.length - selected + text.length > input.maxLength) return;
    typing = true;
    const done = result === 8 ? document.execCommand('delete') : document.execCommand('insertText', false, text);
    typing = false;
    if (!done) {
      const start = input.selectionStart;
      const end = input.selectionEnd;
      if (result === 8) input.setRangeText('', start === end ? Math.max(0, start - 1) : start, end, 'end');
      else input.setRangeText(text, start, end, 'end');
    }
    changed(input, number);
  }

  // The character a key-down yields, as the desktop's keyboard gives it:
  // Ctrl with a letter its control character (Ctrl+H is Backspace), Alt or
  // the Command key with anything nothing, AltGr what the layout says.
  function characterOf(event) {
    const altGr = event.getModifierState && event.getModifierState('AltGraph');
    switch (event.key) {
      case 'Backspace': return '\b';
      case 'Enter': return '\r';
      case 'Escape': return '\x1b';
    }
    if ([...event.key].length !== 1) return null;  // a key without a character
    if (altGr) return event.key;
    if (event.metaKey || event.altKey) return null;
    if (event.ctrlKey) {
      return /^[a-z]$/i.test(event.key) ? String.fromCharCode(event.key.toUpperCase().charCodeAt(0) - 64) : null;
    }
    return event.key;
  }

  function keyDown(input, number, event) {
    hideTooltip();
    // Input methods and on-screen keyboards tell no key: their text
    // arrives as input, below.
    if (!started || event.isComposing || event.keyCode === 229) return;
    // Tab by its key, its code or its key code: WebKitGTK reports
    // Shift+Tab, which GTK turns into ISO_Left_Tab, as key "Unidentified".
    const tab = event.key === 'Tab' || event.code === 'Tab' || event.keyCode === 9;
    if (tab && !event.ctrlKey && !event.altKey && !event.metaKey) {
      if (program('dialog_key', number, event.shiftKey ? 0 : 1)) event.preventDefault();
      return;
    }
    const shift = (event.shiftKey ? 1 : 0) | (event.altKey ? 2 : 0) | (event.ctrlKey ? 4 : 0);
    if (!program('key_down', number, event.keyCode, shift)) return;
    event.preventDefault();
    const character = characterOf(event);
    if (character !== null) type(input, number, character);
  }

  function routeKeys(input, number) {
    input.addEventListener('keydown', (event) => keyDown(input, number, event));
    input.addEventListener('beforeinput', (event) => {
      if (typing || !started) return;
      if (event.inputType === 'insertText' && event.data) {
        event.preventDefault();
        for (const character of event.data) type(input, number, character);
      } else if (event.inputType === 'deleteContentBackward') {
        event.preventDefault();
        type(input, number, '\b');
      } else if (event.inputType === 'insertFromPaste' && event.data && /[\r\n]/.test(event.data)) {
        // A single-line field takes a pasted text up to its first line break.
        event.preventDefault();
        typing = true;
        document.execCommand('insertText', false, event.data.split(/[\r\n]/)[0]);
        typing = false;
        changed(input, number);
      }
      // Everything else comes from the context menu and is not filtered.
    });
    input.addEventListener('input', () => changed(input, number));
    input.addEventListener('pointerdown', (event) => { clicked = event.button === 0; });
    input.addEventListener('focus', () => {
      // Entered other than by a click, the field selects its whole text.
      if (!clicked && !keepSelection) input.select();
      clicked = false;
    });
  }

  // Keys pressed in the moment between the window's first frame and the
  // program's start (the window is inert until then: no field takes the
  // focus, a click or a key, so nothing gets into one unfiltered) are kept,
  // and typed into the field the program starts in, through its filter, as
  // a desktop window gets what was typed while it opened. Shortcuts (with
  // Ctrl, Alt or the Command key) stay the browser's.
  const typedAhead = [];
  function typeAhead(event) {
    if (started || event.ctrlKey || event.altKey || event.metaKey) return;
    event.preventDefault();
    typedAhead.push(event);
  }
  document.addEventListener('keydown', typeAhead, true);

  function typeTypedAhead() {
    document.removeEventListener('keydown', typeAhead, true);
    for (const event of typedAhead.splice(0)) {
      const field = document.activeElement;
      const number = numberOf(field);
      if (number >= 0 && field.localName === 'input') keyDown(field, number, event);
    }
  }

  function focus(number, selectAll) {
    const input = elements[number];
    keepSelection = !selectAll;
    clicked = false;
    input.focus();
    keepSelection = false;
    if (selectAll) input.select();
  }

  function setTabOrder(numbers) {
    // Tab and Shift+Tab are the program's; the page's own order only
    // decides which field Tab enters first from the browser's bar.
    const fields = numbers.map((n) => elements[n]);
    fields[0].before(...fields);
  }

  // -- Hints and tooltips --
  const tooltip = document.getElementById('tooltip');
  let under = -2;         // the element the pointer is over
  let pointer = {x: 0, y: 0};
  let showTimer = 0;
  let hideTimer = 0;

  function hideTooltip() {
    clearTimeout(showTimer);
    clearTimeout(hideTimer);
    tooltip.hidden = true;
  }

  function showTooltip(tip) {
    tooltip.textContent = tip.text;
    tooltip.hidden = false;
    const width = tooltip.offsetWidth;
    const height = tooltip.offsetHeight;
    const x = Math.max(0, Math.min(pointer.x, document.documentElement.clientWidth - width));
    let y = pointer.y + 20;  // just below the pointer
    if (y + height > document.documentElement.clientHeight) y = pointer.y - height - 4;
    tooltip.style.left = x + 'px';
    tooltip.style.top = y + 'px';
    hideTimer = setTimeout(hideTooltip, tip.hideMs);
  }

  function pointerAt(event) {
    const number = event && event.target !== document.documentElement ? numberOf(event.target) : -1;
    if (event) pointer = {x: event.clientX, y: event.clientY};
    const mouse = event && event.pointerType !== 'touch';
    if (number === under) {
      // Resting means resting: a move restarts the wait for the tooltip.
      if (mouse && tooltip.hidden && showTimer) {
        clearTimeout(showTimer);
        const tip = tooltips.get(number);
        showTimer = setTimeout(() => { showTimer = 0; showTooltip(tip); }, tip.showMs);
      }
      return;
    }
    under = number;
    if (started) program('pointer_over', number);
    const wasShown = !tooltip.hidden;
    hideTooltip();
    showTimer = 0;
    const tip = tooltips.get(number);
    if (!tip || !mouse) return;
    // Straight on from one shown tooltip to the next: at once.
    if (wasShown) showTooltip(tip);
    else showTimer = setTimeout(() => { showTimer = 0; showTooltip(tip); }, tip.showMs);
  }

  document.addEventListener('pointermove', pointerAt);
  document.addEventListener('pointerover', pointerAt);
  // A finger "leaves" the page as it lifts: the hint of what was tapped
  // stays in the status bar until the next tap.
  document.documentElement.addEventListener('pointerleave', (event) => {
    if (event.pointerType !== 'touch') pointerAt(null);
  });
  document.addEventListener('pointerdown', hideTooltip, true);

  // -- The error box --
  const box = document.getElementById('error-box');
  let owner = null;
  let ownerSelection = null;
  const pending = [];

  function showErrorBox(caption, message) {
    // An error before the window takes input ends the start: the window,
    // which the page showed before the program had it, goes again.
    if (!started) windowElement.hidden = true;
    if (box.open) {
      pending.push([caption, message]);
      return;
    }
    hideTooltip();
    if (!owner) {
      owner = document.activeElement;
      ownerSelection = owner && 'selectionStart' in owner ? [owner.selectionStart, owner.selectionEnd] : null;
    }
    document.getElementById('error-caption').textContent = caption;
    document.getElementById('error-message').textContent = message;
    box.showModal();
    document.getElementById('error-ok').focus();
  }

  box.addEventListener('keydown', (event) => {
    if (event.key === 'Enter') {
      event.preventDefault();
      box.close();
    }
  });
  document.getElementById('error-ok').addEventListener('click', () => box.close());
  box.addEventListener('close', () => {
    if (pending.length) {
      showErrorBox(...pending.shift());
      return;
    }
    // The field that had the focus gets it back, its text and caret as
    // they were.
    const field = owner;
    owner = null;
    if (field && field.dataset && field.dataset.control) {
      focus(Number(field.dataset.control), false);
      if (ownerSelection) field.setSelectionRange(...ownerSelection);
    }
  });

  // -- What a fixed label draws --
  // The program chooses what a result too wide for its label draws
  // (smaller, or rounded); the page measures for it, in the label's own font
  // as it lays it out, and draws the choice over the label's text, which
  // stays the caption for screen readers and for copying.
  const measuring = document.createElement('canvas').getContext('2d');
  // A label's width and font, read once from its layout (reading them anew
  // after each new caption would lay the page out on every keystroke) and
  // again after the layout changed.
  const labelLayouts = new Map();

  function layoutOf(number) {
    let layout = labelLayouts.get(number);
    if (!layout) {
      const style = getComputedStyle(elements[number]);
      layout = {width: parseFloat(style.width) || 0, size: parseFloat(style.fontSize) || 0,
                style: style.fontStyle, weight: style.fontWeight, family: style.fontFamily};
      labelLayouts.set(number, layout);
    }
    return layout;
  }

  function measureIn(number, scale) {
    const layout = layoutOf(number);
    measuring.font = `${layout.style} ${layout.weight} ${layout.size * scale}px ${layout.family}`;
    return measuring;
  }

  function textWidth(number, text, scale) {
    const metrics = measureIn(number, scale).measureText(text);
    // Centred, ink beyond the advance on either side counts on both.
    const overhang = Math.max(0, metrics.actualBoundingBoxLeft, metrics.actualBoundingBoxRight - metrics.width);
    return metrics.width + 2 * Math.ceil(overhang);
  }

  function setDrawnText(number, text, scale) {
    const element = elements[number];
    if (text === null) {
      delete element.dataset.drawn;
      element.style.removeProperty('--drawn-scale');
      element.style.removeProperty('--drawn-shift');
      return;
    }
    // A smaller font keeps the design font's baseline in the label's line.
    const design = measureIn(number, 1).measureText(text);
    const smaller = measureIn(number, scale).measureText(text);
    const shift = ((design.fontBoundingBoxAscent - design.fontBoundingBoxDescent) -
                   (smaller.fontBoundingBoxAscent - smaller.fontBoundingBoxDescent)) / 2;
    element.dataset.drawn = text;
    element.style.setProperty('--drawn-scale', String(scale));
    element.style.setProperty('--drawn-shift', (Number.isFinite(shift) ? shift : 0) + 'px');
  }

  let refitting = 0;
  function refit() {
    labelLayouts.clear();
    if (!started || refitting) return;
    refitting = requestAnimationFrame(() => {
      refitting = 0;
      labelLayouts.clear();
      program('refit');
    });
  }
  if (document.fonts) document.fonts.addEventListener('loadingdone', refit);

  // -- The window on the page --
  // Centred, and on a screen narrower than the window scaled to its width.
  // The width is measured again once the
  // scaled window is laid out: a classic scroll bar that the window at full
  // size needed has gone then.
  function fit() {
    const frame = windowWidth + 2 + 16;  // the frame and a margin on either side
    let room = 0;
    for (let tries = 0; tries < 3 && room !== document.documentElement.clientWidth; tries++) {
      room = document.documentElement.clientWidth;
      windowElement.style.zoom = room < frame ? String(room / frame) : '';
    }
  }
  fit();
  addEventListener('resize', fit);
  addEventListener('resize', refit);

  // The program has the window: it takes the user's input from now on,
  // what was typed before first, once the program has put the focus into
  // its first field.
  function show(number) {
    performance.mark('dizidozivuzude shown');  // for the benchmark
    started = true;
    elements[number].inert = false;
    labelLayouts.clear();
    queueMicrotask(typeTypedAhead);
  }

  // -- The phone layout above an on-screen keyboard --
  // The style sheet lays the window out for a phone where it says --phone: 1
  // (a touch screen, or a viewport narrower than the window). A phone's
  // keyboard covers the lower part of the page without making the page any
  // shorter (the visual viewport shrinks, the page does not), or makes the
  // page shorter: either way the field being typed in and the nine results
  // are brought into what stays visible, with the captions and unit signs
  // where they fit too, the result rows closing up where that makes them fit.
  const isPhone = () => getComputedStyle(document.documentElement).getPropertyValue('--phone').trim() === '1';

  function span(elements) {
    const boxes = elements.map((e) => e.getBoundingClientRect());
    return {top: Math.min(...boxes.map((b) => b.top)), bottom: Math.max(...boxes.map((b) => b.bottom))};
  }

  function keepAboveKeyboard() {
    const root = document.documentElement;
    const viewport = window.visualViewport;
    const zoomed = viewport && Math.abs(viewport.scale - 1) > 0.01;  // pinched: the user's own view
    root.classList.remove('keyboard');
    if (!windowElement || !isPhone() || zoomed) {
      root.style.removeProperty('--keyboard');
      return;
    }
    // What the keyboard covers of the page, which the page gets as room
    // below the window so that it can scroll the window up from under it.
    const covered = viewport ? Math.max(0, Math.round(innerHeight - viewport.height)) : 0;
    root.style.setProperty('--keyboard', covered + 'px');
    const field = document.activeElement;
    if (!field || field.parentElement !== windowElement || field.localName !== 'input') return;
    const visible = innerHeight - covered;
    const needed = [field, ...windowElement.querySelectorAll('output')];
    const wanted = [...needed, ...windowElement.querySelectorAll(':scope > .label, :scope > input')];
    let box;
    for (const [elements, compact] of [[wanted, false], [wanted, true], [needed, false], [needed, true]]) {
      root.classList.toggle('keyboard', compact);
      box = span(elements);
      if (box.bottom - box.top <= visible) break;
    }
    const offset = viewport ? viewport.offsetTop : 0;
    const top = box.top - offset;
    const bottom = box.bottom - offset;
    if (bottom > visible) scrollBy(0, Math.min(top, bottom - visible));
    else if (top < 0) scrollBy(0, top);
  }
  if (window.visualViewport) visualViewport.addEventListener('resize', keepAboveKeyboard);
  addEventListener('resize', keepAboveKeyboard);
  document.addEventListener('focusin', keepAboveKeyboard);

  // The browser's language; a tag that names none (WebKitGTK under the C
  // locale says "C") is the default language, as Intl takes it.
  function decimalSymbol() {
    let language;
    try {
      [language] = Intl.getCanonicalLocales(navigator.language);
    } catch (notATag) {
      language = undefined;
    }
    const part = new Intl.NumberFormat(language).formatToParts(1.5).find((p) => p.type === 'decimal');
    return part ? part.value : '';
  }
  addEventListener('languagechange', () => { if (started) program('settings_changed'); });

  return {
    create,
    setText: (number, text) => { elements[number].textContent = text; },
    setPanelText: (number, panel, text) => { elements[number].children[panel].textContent = text; },
    setFontColour: (number, colour) => { elements[number].style.color = rgb(colour); },
    labelWidth: (number) => layoutOf(number).width,
    fontSize: (number) => layoutOf(number).size,
    textWidth,
    setDrawnText,
    setCaption: (number, caption) => { elements[number].setAttribute('aria-label', caption); },
    setAccessibleName,
    inputText: (number) => elements[number].value,
    setMaxLength: (number, length) => { elements[number].maxLength = length; },
    focus,
    setTabOrder,
    setTooltip: (number, text, showMs, hideMs) => { tooltips.set(number, {text, showMs, hideMs}); },
    show,
    decimalSymbol,
    showErrorBox,
    started: () => started,
  };
})();
