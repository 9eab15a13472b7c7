// The colours a view paints with before the settings give its own.
#pragma once

// Fills the class-to-colour table with the view's built-in defaults.
void LoadBuiltinViewColors();
