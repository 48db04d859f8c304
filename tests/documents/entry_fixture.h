#pragma once

#include "line_fixture.h"

#include "db/decimal.h"
#include "documents/document_openers.h"
#include "support/temp_databases.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QComboBox;
class QDialog;
class QPushButton;
class QWidget;
class TFrm_Islem;

namespace ui {
class DataGrid;
}

namespace entrytest {

// The document entry screen opened the way the program opens it (documents/
// document_openers.h) over a stand-in for the main window, and driven with real keys and
// clicks: a company with two warehouses, a place of use, an operation type, an account
// and a stock card, a program folder of its own for the recently used lists, and a user
// signed in with every right unless a test says otherwise.
class EntryFixture : public linetest::LineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    using Body = std::function<void(TFrm_Islem&)>;
    using Nested = std::function<int(QDialog&)>;

    // Runs `open` (one of the openers) with `body` driving the entry screen it shows.
    // Any other screen shown modally meanwhile goes to `nested`.
    void drive(const std::function<void()>& open, const Body& body, const Nested& nested = {});
    void driveNew(documents::DocumentKind kind, const Body& body, const Nested& nested = {});

    // The default warehouse of the settings row, committed; a second call changes it.
    void setDefaultWarehouse(qint64 depoId);
    // A saved receipt of `miktar` of the stock into a warehouse.
    void receive(qint64 depoId, const char* miktar) { addSavedMovement(stokId, depoId, 1, miktar); }
    // The committed balance of the stock: in one warehouse, or over all of them.
    db::Decimal balance(std::optional<qint64> depoId = std::nullopt);
    // Rows of ISLEM and ISLEM_SATIR as committed, one text per row with every column.
    QStringList committedTables();
    // A scalar read in the entry screen's own transaction: what it wrote, saved or not.
    QVariant pendingScalar(const QString& sql);

    // Appends a line to the open document as the picker does.
    void appendLine(const char* miktar);

    // Controls of the screen.
    static QPushButton* button(TFrm_Islem& screen, const char* objectName);
    static void click(TFrm_Islem& screen, const char* objectName);
    static QComboBox* combo(TFrm_Islem& screen, const char* objectName);
    static QWidget* widget(TFrm_Islem& screen, const char* objectName);
    static ui::DataGrid* grid(TFrm_Islem& screen);
    // Chooses the entry named `text` in a look-up with the arrow keys, as a user does.
    static void choose(QComboBox* lookup, const QString& text);
    // Gives the keyboard focus to a control and waits until it has it.
    static void focus(QWidget* control);
    // Lets queued work of the screen run (the grid's cursor settles after a move).
    static void settle();

    qint64 depoA = 0;
    qint64 depoB = 0;
    qint64 depoC = 0;
    qint64 sarfId = 0;
    qint64 islemTipiId = 0;
    qint64 cariId = 0;
    qint64 stokId = 0;

    std::unique_ptr<QWidget> mainWindow;
    test::TempFolder programFolder;
};

} // namespace entrytest
