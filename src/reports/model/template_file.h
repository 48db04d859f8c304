#pragma once

#include "reports/model/report_template.h"

#include <QByteArray>
#include <QString>

namespace reports {

// The template file: XML in the format described in TEMPLATE_FORMAT.md, root element
// <depo-report version="1">. Writing gives one canonical text for a template, so a file
// written here reads back and writes again byte for byte.

inline constexpr int templateFormatVersion = 1;
// The extension of template files, without the dot.
inline constexpr QStringView templateExtension = u"dsr";

// Reads a template. `fileName` only names the file in messages. A damaged file, a file
// that is not a template and a template of a newer version throw ReportError with a
// Turkish message naming the file.
ReportTemplate readTemplate(const QByteArray& xml, const QString& fileName);
ReportTemplate loadTemplate(const QString& path);

QByteArray writeTemplate(const ReportTemplate& report);
// Writes the whole file or nothing: the old file stays when writing fails (ReportError).
void saveTemplate(const ReportTemplate& report, const QString& path);

} // namespace reports
