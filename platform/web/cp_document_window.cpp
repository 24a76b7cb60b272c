#include "platform/cp_document_window.h"

#include "platform/web/web_bridge.h"

// The site carries the teachers' guide: the page opens it beside itself. The browser
// shows the site's copy, whatever path the program names.
void CPDocumentWindow::show(const std::string&, const std::string&) { cpweb_open_guide(); }
std::string CPDocumentWindow::shownPathForTests() { return {}; }
void CPDocumentWindow::closeForTests() {}
