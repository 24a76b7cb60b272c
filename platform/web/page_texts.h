#pragma once

// The page's own texts (its messages, captions' buttons, the window menus, the names that
// screen readers say), handed to the page in the program's language once the language is
// chosen, so that they come from the same catalogue as the program's.
void sendPageTexts();
