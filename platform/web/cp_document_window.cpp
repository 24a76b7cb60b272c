#include "platform/cp_document_window.h"

#include "platform/web/web_bridge.h"

// The site carries the documents (the teachers' guide) at the paths the program names:
// the page opens them beside itself.
void CPDocumentWindow::show(const std::string&, const std::string& path) { cpweb_open_document(path.c_str()); }
std::string CPDocumentWindow::shownPathForTests() { return {}; }
std::string CPDocumentWindow::shownTextForTests() { return {}; }
void CPDocumentWindow::closeForTests() {}
