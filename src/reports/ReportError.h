#pragma once

#include <QString>
#include <stdexcept>

namespace vork {

// A report that could not be made: a number and a sentence for "Report Failed".
//   501..505 the selection formula (see SelectionFormula.h)
//   510 the layout file is missing
//   511 the layout file cannot be read
//   512 the layout holds a line the engine does not know (file and line named)
//   513 the layout or the caller names a column, formula or sort field the
//       report's table lacks
//   514 the report's query failed in the database
//   520 the destination file cannot be written
class ReportError : public std::runtime_error
{
public:
    static constexpr int MissingLayout = 510;
    static constexpr int UnreadableLayout = 511;
    static constexpr int BadLayoutLine = 512;
    static constexpr int UnknownField = 513;
    static constexpr int QueryFailed = 514;
    static constexpr int UnwritableDestination = 520;

    ReportError(int code, const QString& text)
        : std::runtime_error(text.toStdString()), m_code(code), m_text(text)
    {}
    int code() const { return m_code; }
    QString text() const { return m_text; }

private:
    int m_code;
    QString m_text;
};

} // namespace vork
