// Panel 6, the content of one object of a page: the large structure picture with a frame on
// the object, and beside it the text editor (a text object) or the picture chooser with its
// preview (an image object).
#pragma once

#include "gui/FormatButton.h"
#include "panels/Panel.h"

#include <string>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QTimer;
class QToolBar;

namespace talvena {

class QtRichTextControl;
class ShapeFrame;

class ObjectPanel : public Panel {
    Q_OBJECT
public:
    ObjectPanel(QWidget* parent, WizardState& state);
    ~ObjectPanel() override;

    // Object CurrentObject of page CurrentPage becomes the object edited: the structure picture
    // with the blinking frame on it, and the editor of its kind filled from it.
    void Show() override;
    // A picture's path must be empty or name a JPEG, PNG or GIF file that exists; then the
    // path, or the whole text as RTF, goes into the object.
    bool Commit() override;
    // The frame blinks only while the panel shows.
    void Leave() override;
    // In the text and its toolbar: Ctrl+B or Ctrl+G for bold, Ctrl+I for italic, as their
    // buttons do.
    bool KeyDown(QKeyEvent* key) override;

    // The structure number whose large picture imgObjects shows (its tag), 0 before the first.
    int ShownStructure() const { return m_shownStructure; }

    // Where a picture of the given natural size (twips) is shown in the preview frame: scaled
    // to fill the box's width (a wide picture) or height (an upright or square one), centred,
    // in twips with their fractions.
    struct PreviewPlace {
        double left, top, width, height;
        bool operator==(const PreviewPlace&) const = default;
    };
    static PreviewPlace PreviewFit(double width, double height);
    // The place of the picture the preview shows last.
    const PreviewPlace& ImagePreviewPlace() const { return m_previewPlace; }
    // The kilobytes of the size text: whole, grouped in thousands, empty below one half.
    static std::string KilobytesText(long long bytes);
    // The position (1, 3 ... 13) of a size in the size steps "09101214182436", 0 when the size
    // rounded to a whole number is none of them; and the size of a position.
    static int SizeStep(double points);
    static double SizeAt(int step);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Loads the large picture of structure n unless it is already shown; a picture that cannot
    // be loaded leaves the previous one, and n counts as shown all the same.
    void ShowStructurePicture(int n);
    // Puts the object's frame on its rectangle (twips in picObjectsContainer).
    void PlaceObjectFrame(int left, int top, int width, int height);

    // What the object editor does on its own: the frame's blinking, following the text
    // selection with the toolbar, the toolbar's buttons, the picture chooser and its preview.
    void tmrTimer_Timer();
    void rchText_SelChange();
    void tlbText_ButtonClick(int index);
    void cmdObjImage_Click();
    void ShowImagePreview(const std::string& path);
    // The size buttons: one step up (+1) or down (-1).
    void StepSize(int direction);

    QLabel* lblPageObject;
    QFrame* picObjectsContainer;
    QLabel* imgObjects;
    ShapeFrame* shpObject;
    QWidget* picObjText;
    QToolBar* tlbText;
    QTextEdit* rchText;
    QWidget* picObjImage;
    QLineEdit* txtObjImage;
    QPushButton* cmdObjImage;
    QGroupBox* fmePreview;
    QLabel* imgPreview;
    QLabel* lblPreview;
    QLabel* lblImageInfo;
    QTimer* tmrTimer;

    QtRichTextControl* m_richText;    // the editor as the rich-text control (a child of rchText)
    FormatButton* m_buttons[13] = {}; // by index; null for the placeholder and the separators
    int m_shownStructure = 0;
    PreviewPlace m_previewPlace{};
};

} // namespace talvena
