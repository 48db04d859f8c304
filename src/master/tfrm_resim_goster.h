#pragma once

#include <QDialog>

namespace db {
class Dataset;
}

namespace ui {
class DbImageEdit;
}

// Shows the picture (URUN_RESMI) of the current row of a list - the stock list or the
// stock picker - in a sizeable window, first at its own size. "Orjinal Boyut" and
// "Sığdır" switch between its own size and fitting it into the window; "Kapat" and Esc
// close. The picture can be copied or saved to a file but not changed here: pictures are
// kept on the stock card, and the list's row stays untouched.
class TFrm_Resim_Goster : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_Resim_Goster(db::Dataset& list, QWidget* parent = nullptr);
    ~TFrm_Resim_Goster() override;

    ui::DbImageEdit* picture() const { return m_picture; }

private:
    ui::DbImageEdit* m_picture = nullptr;
};
