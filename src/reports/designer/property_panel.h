/*
 * Declares the property panel, a widget that edits the selected objects, the current band or the
 * page setup of a DesignerDocument. It takes a list of dataset names for the band page and is
 * refreshed from the document's change and selection signals.
 */
#pragma once

#include "reports/designer/designer_document.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;

namespace reports::designer {

// The properties of the selection: of the selected objects (a change goes to every one of
// them), else of the current band, else of the page. Each change is one command.
class PropertyPanel : public QWidget {
    Q_OBJECT
public:
    // datasets fills the band's dataset list, before a fixed set of names.
    PropertyPanel(DesignerDocument& document, const QStringList& datasets,
                  QWidget* parent = nullptr);
    // The page of the panel on show: 0 objects, 1 band, 2 page.
    int currentPage() const;

protected:
    // Watches the object text editor, to write its text when it loses focus.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void buildObjectPage();
    void buildBandPage(const QStringList& datasets);
    void buildPagePage();
    void changeObjects(const std::function<void(ReportObject&)>& change);
    void changeBand(const std::function<void(Band&)>& change);
    void changePage(const std::function<void(PageSetup&)>& change);
    // maximum is the top of the box's range, in millimetres.
    QDoubleSpinBox* mmBox(const QString& objectName, double maximum = 2000);
    void chooseColour(bool fill);

    DesignerDocument& m_document;
    QStackedWidget* m_pages = nullptr;
    QLabel* m_title = nullptr;
    // Set while refresh fills the widgets; the change functions do nothing while it is true.
    bool m_refreshing = false;

    // objects
    QFormLayout* m_objectForm = nullptr;
    QLineEdit* m_name = nullptr;
    QDoubleSpinBox* m_x = nullptr;
    QDoubleSpinBox* m_y = nullptr;
    QDoubleSpinBox* m_width = nullptr;
    QDoubleSpinBox* m_height = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QComboBox* m_format = nullptr;
    QFontComboBox* m_font = nullptr;
    QDoubleSpinBox* m_fontSize = nullptr;
    QCheckBox* m_bold = nullptr;
    QCheckBox* m_italic = nullptr;
    QCheckBox* m_underline = nullptr;
    QComboBox* m_hAlign = nullptr;
    QComboBox* m_vAlign = nullptr;
    QCheckBox* m_wrap = nullptr;
    QCheckBox* m_canGrow = nullptr;
    QCheckBox* m_frameLeft = nullptr;
    QCheckBox* m_frameTop = nullptr;
    QCheckBox* m_frameRight = nullptr;
    QCheckBox* m_frameBottom = nullptr;
    QDoubleSpinBox* m_frameWidth = nullptr;
    QPushButton* m_fill = nullptr;
    QPushButton* m_colour = nullptr;
    QComboBox* m_barcode = nullptr;
    QCheckBox* m_showText = nullptr;
    // Form rows that refresh hides by object kind.
    QWidget* m_fontRow = nullptr;
    QWidget* m_styleRow = nullptr;
    QWidget* m_frameRow = nullptr;

    // band
    QLineEdit* m_bandName = nullptr;
    QLabel* m_bandKind = nullptr;
    QDoubleSpinBox* m_bandHeight = nullptr;
    QComboBox* m_dataset = nullptr;
    QLineEdit* m_condition = nullptr;
    QLineEdit* m_copies = nullptr;
    QCheckBox* m_bandGrow = nullptr;
    QCheckBox* m_bandShrink = nullptr;
    QCheckBox* m_keepTogether = nullptr;
    QCheckBox* m_newPage = nullptr;
    QSpinBox* m_columns = nullptr;
    QDoubleSpinBox* m_columnGap = nullptr;
    QDoubleSpinBox* m_rowGap = nullptr;

    // page
    QLineEdit* m_reportTitle = nullptr;
    QComboBox* m_paper = nullptr;
    QComboBox* m_orientation = nullptr;
    QDoubleSpinBox* m_pageWidth = nullptr;
    QDoubleSpinBox* m_pageHeight = nullptr;
    QDoubleSpinBox* m_marginLeft = nullptr;
    QDoubleSpinBox* m_marginTop = nullptr;
    QDoubleSpinBox* m_marginRight = nullptr;
    QDoubleSpinBox* m_marginBottom = nullptr;
};

} // namespace reports::designer
