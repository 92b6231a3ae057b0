#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Figures of the web page in one browser engine (DIZI_WEB_ENGINE: chromium,
firefox or webkit, as the browser tests take it), side by side (not a test):

- start: navigation to the first painted window (the page's first
  contentful paint), for the page and for a static HTML page of the same
  layout without a program (the page's own window, saved after start-up
  with its scripts taken out). Goal: at most 1.3 times the static page.
- keystroke: a key's event to the frame after the results changed (the
  worked example typed, then digits and Backspace in turn in the last
  field, each a full recalculation). Goal: at most 16 ms, one frame. Beside
  it the page's own part: the key's event to the end of its handlers; and
  where the figure goes: the wait from the key to the start of the next
  frame, beside the engine's frame interval (an engine that draws at the
  display's rate starts a frame only at its next beat, which a key arriving
  at any moment waits up to a whole interval for, whatever the page), and
  the frame's drawing. Their sum without that wait (the handlers, then the
  frame's drawing) is what the key costs where a frame can begin at once.

Usage: page_timing.py <dizidozivuzude.html> [rounds]
"""
import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "web"))
import browser  # noqa: E402


def static_copy(b, directory):
    """The window as the page shows it after start-up, without any script."""
    html = b.js("""
        const copy = document.documentElement.cloneNode(true);
        copy.querySelectorAll('script').forEach(s => s.remove());
        return '<!DOCTYPE html>' + copy.outerHTML;""")
    path = os.path.join(directory, "static.html")
    with open(path, "w", encoding="utf-8") as out:
        out.write(html)
    return "file://" + path


def first_paint(b, address):
    b.get("about:blank")
    b.get(address)
    b.wait_for("return performance.getEntriesByName('first-contentful-paint').length > 0")
    return b.js("return performance.getEntriesByName('first-contentful-paint')[0].startTime")


KEY_TIMER = """
window.__keyTimes = [];
window.__keyWork = [];
window.__keyWait = [];
window.__keyFrame = [];
document.addEventListener('keydown', (event) => {
  const start = event.timeStamp;
  // The page's own work: until the key's handlers have run, the field's
  // and the program's (this one, on the window, runs last).
  addEventListener('keydown', () => window.__keyWork.push(performance.now() - start), {once: true});
  requestAnimationFrame(() => {
    // The next frame begins (its animation callbacks run before it is drawn).
    const begun = performance.now();
    window.__keyWait.push(begun - start);
    // The message arrives once the frame with the new results is done.
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      const now = performance.now();
      window.__keyTimes.push(now - start);
      window.__keyFrame.push(now - begun);
    };
    channel.port2.postMessage(0);
  });
}, true);
"""

# The engine's frame interval: the median time between the starts of
# frames that follow each other, on a page at rest.
FRAME_INTERVAL = """
return new Promise((done) => {
  const starts = [];
  const frame = (time) => {
    starts.push(time);
    if (starts.length < 61) requestAnimationFrame(frame);
    else done(starts.slice(1).map((t, i) => t - starts[i]).sort((a, b) => a - b)[30]);
  };
  requestAnimationFrame(frame);
});
"""


def keystrokes(b, count):
    from browser import Keys
    b.open()
    for text in ("100", "10", "8", "50"):
        b.type(text, Keys.ENTER)
    b.type(Keys.ENTER, Keys.ENTER, Keys.ENTER)  # into the last field, its text selected
    b.type("5")
    b.js(KEY_TIMER)
    for i in range(count):
        b.type("7" if i % 2 == 0 else Keys.BACKSPACE)
        b.wait_for(f"return window.__keyTimes.length > {i}")
    results = b.results()
    assert results["Label_WertnachZukauf"], results
    return {name: b.js(f"return window.__{name}") for name in ("keyTimes", "keyWork", "keyWait", "keyFrame")}


def describe(values):
    values = sorted(values)
    return (f"median {statistics.median(values):6.1f} ms, "
            f"p90 {values[int(len(values) * 0.9) - 1]:6.1f} ms, min {values[0]:6.1f} ms")


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    os.environ["DIZI_WEB_PAGE"] = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) == 3 else 30
    browser.require_tools()
    b = browser.Browser(language="de")
    print(f"engine: {b.name}")
    try:
        with tempfile.TemporaryDirectory() as directory:
            b.open()
            static = static_copy(b, directory)
            page, bare = [], []
            for _ in range(rounds):
                # In turn, so both meet the same machine.
                page.append(first_paint(b, b.address))
                bare.append(first_paint(b, static))
                time.sleep(0.05)
        print(f"load average at the start: {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores")
        print(f"first painted window, page:        {describe(page)}")
        print(f"first painted window, static page: {describe(bare)}")
        # The minimums are what the page costs without other programs' turns.
        print(f"page / static page: {statistics.median(page) / statistics.median(bare):.2f}x of the medians, "
              f"{min(page) / min(bare):.2f}x of the minimums (goal at most 1.3x)")
        keys = keystrokes(b, rounds * 2)
        interval = b.js(FRAME_INTERVAL)
        print(f"keystroke to painted results:      {describe(keys['keyTimes'])} (goal at most 16 ms)")
        print(f"  of which the page's own work:    {describe(keys['keyWork'])}")
        # Where the engine draws at the display's rate (WebKitGTK), a key
        # waits for the next beat: up to one interval, whatever the page does.
        print(f"  key to the next frame's start:   {describe(keys['keyWait'])} "
              f"(frame interval {interval:.1f} ms)")
        print(f"  the frame's drawing:             {describe(keys['keyFrame'])}")
        print(f"  handlers and drawing, no wait:   "
              f"{describe([w + f for w, f in zip(keys['keyWork'], keys['keyFrame'])])}")
    finally:
        b.quit()


if __name__ == "__main__":
    main()
