// What is wrong with the layout of the wizard as it shows now, told as a person would see it:
// a control that lies partly outside its parent (cut off), two controls that take input lying
// over each other, a label whose text does not fit its box with the fonts the program ships.
#pragma once

#include <string>
#include <vector>

class QWidget;

namespace talvena::test {

// One line per fault among the visible controls of the window (the panel on screen, the logo
// strip and the button strip); none when everything fits.
std::vector<std::string> LayoutFaults(const QWidget& window);

} // namespace talvena::test
