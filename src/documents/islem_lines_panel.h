#pragma once

#include <QModelIndex>
#include <QPointer>
#include <QWidget>

class QPushButton;
class TFrm_DataModule;
class TFrm_DataModule_Firma;

namespace ui {
class DataGrid;
}

namespace documents {

// The lower half of the entry screen's first page: the grid of the document's lines,
// edited in place (every changed cell is posted at once and comes back with the values
// the database derives), and the buttons that add lines through the stock picker or the
// barcode reader, delete the current line and open its stock card. Lines are added to a
// transfer only once its destination warehouse is chosen.
class IslemLinesPanel : public QWidget {
    Q_OBJECT
public:
    IslemLinesPanel(TFrm_DataModule_Firma& master, TFrm_DataModule& company, bool forInspection,
                    QWidget* parent = nullptr);
    ~IslemLinesPanel() override;

    ui::DataGrid* grid() const { return m_grid; }
    QPushButton* addButton() const { return m_ekle; }
    QPushButton* barcodeButton() const { return m_barkod; }
    // The "Giriş Depo :" editor, which gets the focus when a transfer lacks it.
    void setDestinationEditor(QWidget* editor) { m_destinationEditor = editor; }

    // Writes the cell being edited; false when the database refused its value.
    bool commitGridEdit();
    // Closes the cell being edited without writing it.
    void discardGridEdit();
    // Delete on a "Sarf Yeri" or "Depo" cell empties it; false on any other cell, whose
    // editor keeps the key.
    bool clearLookupCell();

    // The buttons' commands.
    void addLines();
    void deleteLine();
    void readBarcodes();
    void importLines();
    void inspectStockCard();
    // F4: the lots the current line of an issue or a transfer may take, to choose one.
    void chooseLot();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildGrid();
    QPushButton* button(const char* objectName, const QString& caption,
                        void (IslemLinesPanel::*command)());
    // False, after telling the user and focusing "Giriş Depo :", for a transfer without it.
    bool destinationChosen();
    // Code, name, unit and amount are shown only: the cursor passes them by.
    void currentCellChanged(const QModelIndex& current, const QModelIndex& previous);
    void settleCurrentCell(bool forward, bool wrap);
    bool gridHasFocus() const;
    // The lot columns: a typed lot refused on a card that follows none; an expired lot red.
    void refuseLotOfUntrackedCard(const QVariant& value) const;
    QVariant lotCellData(int row, const QString& field, int role) const;
    // After a line is posted, an issue's line is spread over the lots of its warehouse
    // (documents/line_lots.h) once the post is over.
    void linePosted();
    // After lines were added on a receipt: the cursor goes to the first line of a card that
    // follows lots or expiry dates lacking one.
    void askForMissingLot();
    void settleLineLots(qint64 lineId);

    TFrm_DataModule_Firma& m_master;
    TFrm_DataModule& m_company;
    const bool m_forInspection;
    ui::DataGrid* m_grid = nullptr;
    QPushButton* m_ekle = nullptr;
    QPushButton* m_sil = nullptr;
    QPushButton* m_barkod = nullptr;
    QPushButton* m_excel = nullptr;
    QPushButton* m_stokKarti = nullptr;
    QPointer<QWidget> m_destinationEditor;
    bool m_tracksLots = false; // a card of the company follows lots or expiry dates
    bool m_pickerOpen = false;
    bool m_settlePending = false;
    bool m_mouseMove = false; // the last move of the cursor came from a click
};

} // namespace documents
