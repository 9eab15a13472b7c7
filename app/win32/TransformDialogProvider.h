// The application's dialogs for the view's transformation commands.
#pragma once

// Makes them the view's (at start-up, before any view runs a command).
void InstallTransformDialogs();
