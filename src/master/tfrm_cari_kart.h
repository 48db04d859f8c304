#pragma once

#include "master/card_mode.h"

#include <QDialog>

#include <vector>

class QFormLayout;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TFrm_DataModule;
class TFrm_DataModule_Firma;

namespace ui {
class DbTextEdit;
}

// The current-account card: edits the current row of the shared Tbl_Cari_Kart, which its
// opener has prepared (see account_card_openers.h). Every change is written at once inside
// Tr_Edit1; "Kaydet" commits and "İptal" rolls back everything pending there. Enter moves
// to the next field everywhere, the multi-line boxes included. It has no close box and
// ignores Esc: it is left only through "Kaydet" or "İptal".
class TFrm_Cari_Kart : public QDialog {
    Q_OBJECT
public:
    TFrm_Cari_Kart(TFrm_DataModule_Firma& master, TFrm_DataModule& company, master::CardMode mode,
                   QWidget* parent = nullptr);
    ~TFrm_Cari_Kart() override;

    master::CardMode mode() const { return m_mode; }
    QTabWidget* pages() const { return m_pages; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* createGeneralPage();
    QWidget* createContactPage();
    QWidget* createNotesPage();
    QPlainTextEdit* createMemo(const QString& field, QWidget* parent);
    // A one-line text editor of `field`, next in the keyboard order.
    ui::DbTextEdit* addTextEditor(QFormLayout& form, const QString& caption, const QString& field);
    void yeni();
    void kaydet();
    void iptal();
    void cariGrup();
    // What closing does, once: the card dataset closed and, after inspection, modifiable
    // again.
    void release();

    TFrm_DataModule_Firma& m_master;
    TFrm_DataModule& m_company;
    master::CardMode m_mode;
    QTabWidget* m_pages = nullptr;
    ui::DbTextEdit* m_kodu = nullptr;
    QToolButton* m_grupButton = nullptr;
    QPushButton* m_yeni = nullptr;
    QPushButton* m_kaydet = nullptr;
    QPushButton* m_iptal = nullptr;
    std::vector<QWidget*> m_keyboardOrder; // the editors, page by page, as Tab visits them
    bool m_shownOnce = false;
    bool m_released = false;
};
