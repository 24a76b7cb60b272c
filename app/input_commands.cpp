#include "app/commands.h"

// The speed and initial-excitation dialogs arrive with the numeric input dialog.
void motion() {}
void select() {}
