#pragma once

#include "reports/designer/data_tree.h"
#include "reports/designer/designer_document.h"

#include <QDialog>

#include <functional>
#include <map>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QMainWindow;

namespace reports::designer {

class DesignerView;
class PropertyPanel;
class Ruler;

// What the window that designs a template is given by the command that opens it.
struct DesignerSetup {
    // The bound report datasets with their fields, for the data tree.
    std::vector<DataSource> datasets;
    // Shows the preview of the template as edited over the bound data; empty: no preview.
    std::function<void(const ReportTemplate&, QWidget* parent)> preview;
    // Asks the name of a new file in `folder`; empty when the user cancels. Empty: the
    // system's save dialog.
    std::function<QString(QWidget* parent, const QString& folder)> chooseFile;
    // Where "Kaydet" of a report without a file and "Farklı Kaydet" start.
    QString folder;
};

// The report designer ("Rapor Tasarımı"): the page with rulers in the middle, the toolbox
// and the commands above, the data tree on the left, the properties on the right. It saves
// to the file it was opened on; closing with unsaved changes asks whether to save them.
class ReportDesigner : public QDialog {
    Q_OBJECT
public:
    // `fileName` empty: a report without a file (the template was missing); an empty
    // `report` starts as a new report.
    ReportDesigner(ReportTemplate report, const QString& fileName, DesignerSetup setup,
                   QWidget* parent = nullptr);
    ~ReportDesigner() override;

    DesignerDocument& document() { return *m_document; }
    DesignerView& view() { return *m_view; }
    DataTree& dataTree() { return *m_tree; }
    PropertyPanel& properties() { return *m_properties; }
    // A command of the menus by its object name ("kaydet", "geriAl", "araclarMetin"...).
    QAction* action(const QString& objectName) const;

    // Saves to the file, asking a name when there is none; false when nothing was saved.
    bool save();
    bool saveAs();

    void done(int result) override;

private:
    void buildActions();
    void buildMenus(QMainWindow& window);
    void buildToolBars(QMainWindow& window);
    QAction* addAction(const QString& objectName, const QString& caption,
                       const QKeySequence& shortcut, const std::function<void()>& command);
    bool writeTo(const QString& path);
    void updateTitle();
    void updateCommands();
    void copy();
    void paste();
    void align(int how);
    void showPreview();

    std::unique_ptr<DesignerDocument> m_document;
    DesignerSetup m_setup;
    DesignerView* m_view = nullptr;
    DataTree* m_tree = nullptr;
    PropertyPanel* m_properties = nullptr;
    Ruler* m_hRuler = nullptr;
    Ruler* m_vRuler = nullptr;
    QComboBox* m_zoom = nullptr;
    QLabel* m_position = nullptr;
    std::map<QString, QAction*> m_actions;
    std::vector<QAction*> m_toolActions;
    bool m_closing = false;
};

} // namespace reports::designer
