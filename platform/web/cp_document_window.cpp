#include "platform/cp_document_window.h"

// The browser edition has no files of its own to show: the page links to the guide.
void CPDocumentWindow::show(const std::string&, const std::string&) {}
std::string CPDocumentWindow::shownPathForTests() { return {}; }
void CPDocumentWindow::closeForTests() {}
