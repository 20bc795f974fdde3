// Makers of the window's standard controls, placed in twips as the control tables give them
// and named after the tables (the objectName is the control's name).
#pragma once

#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace talvena {

// A label sized to its text.
QLabel* NewLabel(QWidget* parent, const QString& name, const QString& text, int left, int top);
// A label of a fixed size whose text wraps at word boundaries.
QLabel* NewLabel(QWidget* parent, const QString& name, const QString& text, int left, int top,
                 int width, int height);
// A heading in Arial 24 point, sized to its text.
QLabel* NewHeading(QWidget* parent, const QString& name, const QString& text, int left, int top);
QLineEdit* NewTextBox(QWidget* parent, const QString& name, int left, int top, int width,
                      int height);
QPushButton* NewButton(QWidget* parent, const QString& name, const QString& caption, int left,
                       int top, int width, int height);

// Ties a label to the control beside it, which a screen reader then names after it: the label's
// buddy (so that a label with an underlined letter moves the focus there with Alt) and the
// control's accessible name, which some controls (the tree, the editor) take from nowhere else.
void NameAfter(QLabel* label, QWidget* control);

// Places a control inside a bordered box: its coordinates count from inside the border, as a
// picture box's do. A width or height of 0 keeps the control's size.
void PlaceInside(QFrame* box, QWidget* control, int left, int top, int width = 0, int height = 0);

} // namespace talvena
