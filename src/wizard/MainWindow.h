// frmMain: the wizard's one window. It owns the site model for the whole run.
#pragma once

#include "model/Site.h"

#include <QMainWindow>

namespace talvena {

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);

    classSite& Site() { return *moSite; }

private:
    std::unique_ptr<classSite> moSite;
};

} // namespace talvena
