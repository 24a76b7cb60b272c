#pragma once

// The seam through which a test stands in for the user (CP::setDriverForTests), shared
// by the backends' dispatch points.
namespace cpdriver {

// Calls the driver, if there is one and it is not already running: a dispatch point
// reached from inside the driver itself (a command it chose) does not call it again.
void run();
// Whether a driver is set: the dispatch points then never block.
bool driven();
// Counts a beep for CP::beepCountForTests.
void countBeep();

}  // namespace cpdriver
