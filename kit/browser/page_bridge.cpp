/*
 * Links the C++ program to the page that hosts it: output and typed bytes cross through the
 * module's heap, while sizes, flags and clock readings cross as plain numbers. The kit::page
 * functions wrap the JavaScript bodies and convert the types. Waiting suspends the C++ stack until
 * a promise settles, so the page can run meanwhile.
 */
#include "page_bridge.h"

#include <emscripten.h>

#include <algorithm>

// Each function below is JavaScript run in the page; Module.page is the
// page's side of the bridge, whose calls page_bridge_calls.txt lists.

// clang-format off
EM_JS(void, JsWrite, (const char* bytes, size_t length), {
  Module.page.write(HEAPU8.slice(bytes, bytes + length));
});
EM_JS(int, JsInputLength, (), { return Module.page.inputLength(); });
EM_JS(void, JsTakeInput, (char* into, size_t length), {
  HEAPU8.set(Module.page.takeInput(length), into);
});
EM_JS(int, JsInterrupted, (), { return Module.page.interrupted() ? 1 : 0; });
EM_ASYNC_JS(void, JsWait, (double milliseconds, int watchInput), {
  await Module.page.wait(milliseconds, watchInput !== 0);
});
EM_JS(int, JsColumns, (), { return Module.page.columns(); });
EM_JS(int, JsRows, (), { return Module.page.rows(); });
EM_JS(int, JsLight, (), { return Module.page.light() ? 1 : 0; });
EM_JS(double, JsNow, (), { return performance.now(); });
// Hundredths of a second since local midnight, fraction kept: 01:00:00.250 gives 360025.
EM_JS(double, JsLocalHundredths, (), {
  const now = new Date();
  return ((now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds()) *
             100 + now.getMilliseconds() / 10;
});
EM_JS(double, JsFixedClockStart, (), { return Module.page.fixedClockStart(); });
EM_JS(void, JsWaitingForKey, (int waiting), {
  Module.page.waitingForKey(waiting != 0);
});
// The length bounds the read, since a string_view need not end in a zero byte; a zero byte inside
// the text ends it early.
EM_JS(void, JsEnded, (int code, const char* words, size_t length), {
  Module.page.ended(code, UTF8ToString(words, length));
});
EM_ASYNC_JS(void, JsStop, (), { await new Promise(() => {}); });
// clang-format on

namespace kit::page {

void Write(std::string_view bytes) {
  if (!bytes.empty()) JsWrite(bytes.data(), bytes.size());
}

void TakeInput(std::string& into, size_t most) {
  const int waiting = JsInputLength();
  if (waiting <= 0) return;
  // With 10 bytes waiting and most at 4, only 4 are taken. The cast is sound because zero and
  // negative counts have returned already.
  const size_t length = std::min(static_cast<size_t>(waiting), most);
  const size_t old = into.size();
  // Growing may move the buffer, so data() is read only afterwards; the new bytes follow the old
  // ones.
  into.resize(old + length);
  JsTakeInput(into.data() + old, length);
}

bool Interrupted() { return JsInterrupted() != 0; }

void Wait(double milliseconds, bool watchInput) {
  JsWait(milliseconds, watchInput ? 1 : 0);
}
void Yield() { JsWait(0, 1); }

WindowSize TerminalSize() { return WindowSize{JsColumns(), JsRows()}; }
bool LightBackground() { return JsLight() != 0; }

double NowMs() { return JsNow(); }

double LocalHundredths() { return JsLocalHundredths(); }

int64_t FixedClockStart() { return static_cast<int64_t>(JsFixedClockStart()); }

void WaitingForKey(bool waiting) { JsWaitingForKey(waiting ? 1 : 0); }

void Ended(int code, std::string_view lastWords) {
  JsEnded(code, lastWords.data(), lastWords.size());
  // The promise in JsStop never settles, so control never returns to the caller.
  for (;;) JsStop();
}

}  // namespace kit::page
