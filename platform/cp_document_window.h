#pragma once

#include <string>

// A window of the program that shows a Markdown document, such as the teachers' guide,
// beside the frame and without holding up the run. One at a time: showing a document
// again brings its window to the front.
class CPDocumentWindow {
public:
    // Shows the file at `path` (images relative to it); a file that cannot be read is
    // told in a message naming it.
    static void show(const std::string& title, const std::string& path);

    // Tests: the document shown and its text as the window shows it, or "" when no window
    // is open.
    static std::string shownPathForTests();
    static std::string shownTextForTests();
    static void closeForTests();
};
