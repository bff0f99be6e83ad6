// The calls between the console and the page that holds its terminal: the
// bytes for the terminal, the bytes it sends back, the window and color
// scheme, the clocks and the wait. The page's side is the object `page`
// handed to the module (PageTerminal.bridge in web/page_terminal.js); the
// calls of the two sides are listed once in page_bridge_calls.txt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console_kit.h"
#include "window_size.h"

namespace kit::page {

// Sends bytes to the terminal.
void Write(std::string_view bytes);
// Appends at most `most` bytes of what the terminal sent and the console
// has not taken yet (keys, mouse reports); the rest waits in the page.
void TakeInput(std::string& into, size_t most);
// A Ctrl-C came, whether the console has taken it or not yet: it stays.
bool Interrupted();
// Waits without using the processor until the terminal sends something
// (if watchInput), Ctrl-C comes, the window or the color scheme changes,
// or milliseconds pass (negative: no limit). The program's stack is kept
// meanwhile (Asyncify).
void Wait(double milliseconds, bool watchInput);
// Gives the page a turn without waiting.
void Yield();

WindowSize TerminalSize();
bool LightBackground();

// Milliseconds of the page's monotonic clock.
double NowMs();
// The browser's local time of day in hundredths since midnight, with
// their fraction.
double LocalHundredths();
// The time of day a fixed clock starts at, in hundredths since midnight,
// when the page asks for one (a test), or negative.
int64_t FixedClockStart();

// The program waits for a key and none is queued: the page is up to date.
void WaitingForKey(bool waiting);
// The program ended with code; lastWords is the message it ended with, if
// it ended abnormally. The program stops here for good: its module is left
// to the page, which drops it.
[[noreturn]] void Ended(int code, std::string_view lastWords);

}  // namespace kit::page
