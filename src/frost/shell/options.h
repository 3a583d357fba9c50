// frost-demo's options (--windowed, --font-dir DIR, --depth 16|32, --help), read the same way on every system:
// from main's arguments on Linux, from WinMain's command line on Windows, where a GUI program's
// standard output and error are seen by nobody, so that the help, a usage error and the
// library's notices (a font picture found nowhere, a log that cannot be written) are shown in
// a message box instead.
#ifndef FROST_SHELL_OPTIONS_H
#define FROST_SHELL_OPTIONS_H

#include <string>
#include <vector>

// Reads the options (without the program's name). Gives -1 when the program is to run (the
// options have taken effect), 0 after --help and 2 after a bad option; for 0 and 2 `text` holds
// what to show: the help, or the problem and the usage line.
int Read_Program_Options(const std::vector<std::string>& args, std::string* text);

// The words of a Windows command line: blanks separate them, double quotes group blanks into a
// word, and a backslash before a double quote makes it a plain one.
std::vector<std::string> Split_Command_Line(const char* line);

// WinMain's reading of its command line: the options of `command_line` take effect and -1 is
// given, or their text is shown (in a message box on Windows, on standard output or error
// elsewhere) and WinMain's result is given (0 after --help, 2 after a bad option). On Windows
// it also sends the library's notices to a message box shown as the program ends.
int Start_With_Command_Line(const char* command_line);

// Shows the notices held back for the message box, if any (Windows; nothing elsewhere).
void Show_Held_Notices();

#endif  // FROST_SHELL_OPTIONS_H
