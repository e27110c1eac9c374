// What each of the page's workers does with each message: wait for its core module, then answer
// with what `answer(core, message)` gives (its `bytes` or `rgba`, if any, handed over, not
// copied), or with {failed} when the module could not be loaded, which the page says in its own
// words.
"use strict";

function answerEachMessage(ready, answer) {
  onmessage = async (event) => {
    let core;
    try {
      core = await ready;
    } catch {
      postMessage({ failed: true });
      return;
    }
    const value = answer(core, event.data);
    const moved = value.bytes || value.rgba;
    postMessage(value, moved ? [moved.buffer] : []);
  };
}
