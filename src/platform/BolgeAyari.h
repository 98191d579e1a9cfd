#pragma once
// The program speaks Turkish everywhere: its number and date controls (spin boxes, date edits,
// calendars) read and show 1.234,56 and Turkish month names whatever the machine's own locale is,
// as the rest of its numbers do. Called once before the first window, by the program and the tests.
namespace liste {

void TurkceBolgeAyariniKur();

} // namespace liste
