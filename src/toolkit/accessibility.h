#pragma once

// Lets screen readers see the labels that act as links and buttons as
// such; installed once by the application object.
void InstallAccessibility();
