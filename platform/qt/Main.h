#pragma once

// The program's entry point, called once the toolkit and the application
// object exist; its result is the process's exit code.
int WinMain();
