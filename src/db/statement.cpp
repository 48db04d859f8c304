/*
 * Prepares Firebird statements through the OO API, binds named parameters, runs them and decodes
 * fetched rows into QVariant values. The constructor rewrites ":NAME" to "?", prepares the text
 * and records the server's input types and output columns. bind() stores values by name index.
 * execute() or open() then turn those values into a message whose layout Impl::prepareWire builds
 * from the values' own kinds. fetch() fills m_row, which value(), decode() or keep() and
 * decodeKept() read later, and a blob is read through the statement's transaction only when its
 * column is decoded. The free functions wrap one statement for a single execute, scalar or
 * existence check.
 */
#include "db/statement.h"

#include "db/connection.h"
#include "db/decimal.h"
#include "db/error.h"
#include "db/field_type.h"
#include "db/firebird_status.h"
#include "db/transaction.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

#include <ibase.h>

#include <cstdint>
#include <cstring>

namespace db {

namespace {

// Firebird character set ids: OCTETS values are raw bytes, returned as QByteArray or Latin-1 text,
// while UTF8 values are decoded as UTF-8.
constexpr unsigned charsetOctets = 1;
constexpr unsigned charsetUtf8 = 4;

// Taken from the master on every call; all date and time encoding and decoding here goes through
// it.
Firebird::IUtil* util() {
    return Connection::master()->getUtilInterface();
}

// How a parameter travels in the message sent to the server. The server converts from
// this to the parameter's own type, so a value is sent in the form that keeps it exact.
struct WireType {
    // An SQL_* code without the nullable bit; length is bytes of room, and scale is the server's
    // power of ten, negative for decimal places.
    unsigned type = SQL_VARYING;
    unsigned length = 0;
    int scale = 0;
    unsigned charSet = 0;
    unsigned subType = 0;
    // The defaulted comparison over all five members is what prepareWire uses to decide whether
    // the message description must be rebuilt.
    bool operator==(const WireType&) const = default;
};

// A ':' starts a parameter only when a letter or '_' follows it, so a ':' before a digit, space or
// punctuation is copied as text.
bool isIdentifierStart(QChar c) {
    return c.isLetter() || c == u'_';
}
// After the first character, digits and '$' also count, so ':A$1' is one name.
bool isIdentifierPart(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Reads a whole blob into memory in chunks of up to 32 KiB, with one status shared by all calls.
// RESULT_SEGMENT (only part of a segment fitted) and RESULT_OK (a whole segment) are both
// appended. Any other result ends the loop, either at the end of the data or on an error that
// status.failed() then reports.
QByteArray readBlob(Transaction& transaction, const ISC_QUAD& id) {
    detail::Status status;
    Firebird::IBlob* blob = transaction.connection().attachment()->openBlob(
        status.get(), transaction.handle(), const_cast<ISC_QUAD*>(&id), 0, nullptr);
    status.check();
    QByteArray data;
    char buffer[32768];
    for (;;) {
        unsigned length = 0;
        const int result = blob->getSegment(status.get(), sizeof buffer, buffer, &length);
        if (result == Firebird::IStatus::RESULT_OK || result == Firebird::IStatus::RESULT_SEGMENT)
            data.append(buffer, length);
        else
            break;
    }
    // On failure the blob is released without closing before the error propagates; close() is
    // tried only after a clean read.
    if (status.failed()) {
        blob->release();
        status.raise();
    }
    blob->close(status.get());
    status.check();
    return data;
}

// Creates a new blob in the transaction and returns the id the server filled in, for storing in a
// parameter field. Data goes in 32768-byte pieces, so 70000 bytes are sent as 32768, 32768 and
// 4464. An empty array writes no segment but still yields a blob id.
ISC_QUAD writeBlob(Transaction& transaction, const QByteArray& data) {
    detail::Status status;
    ISC_QUAD id{};
    Firebird::IBlob* blob = transaction.connection().attachment()->createBlob(
        status.get(), transaction.handle(), &id, 0, nullptr);
    status.check();
    constexpr qsizetype segment = 32768;
    // The loop also stops at the first failed putSegment, so nothing more is sent after an error.
    for (qsizetype pos = 0; pos < data.size() && !status.failed(); pos += segment) {
        const auto length = static_cast<unsigned>(std::min(segment, data.size() - pos));
        blob->putSegment(status.get(), length, data.constData() + pos);
    }
    if (status.failed()) {
        blob->release();
        status.raise();
    }
    blob->close(status.get());
    status.check();
    return id;
}

// Ten to the power n by repeated multiplication; an n of 0 or less gives 1. It is used to widen
// integers from columns with a positive server scale.
std::int64_t pow10(int n) {
    std::int64_t result = 1;
    while (n-- > 0)
        result *= 10;
    return result;
}

// The server's type of input parameter `i`, which a bound value is sent as unless it
// must be sent otherwise.
WireType describedInput(Firebird::IMessageMetadata& metadata, unsigned i) {
    // One status serves all the getters and is checked once at the end, so a failure in any of
    // them is raised after the rest have run.
    detail::Status status;
    WireType type;
    // Clearing the low bit drops Firebird's nullable flag, leaving the bare type to compare with
    // SQL_* codes.
    type.type = metadata.getType(status.get(), i) & ~1u;
    type.length = metadata.getLength(status.get(), i);
    type.scale = metadata.getScale(status.get(), i);
    type.charSet = metadata.getCharSet(status.get(), i);
    type.subType = static_cast<unsigned>(metadata.getSubType(status.get(), i));
    status.check();
    return type;
}

// Result column `i`: its name, type and where it sits in the fetched message.
Field describedOutput(Firebird::IMessageMetadata& metadata, unsigned i) {
    detail::Status status;
    Field field;
    field.name = QString::fromUtf8(metadata.getAlias(status.get(), i));
    field.relation = QString::fromUtf8(metadata.getRelation(status.get(), i));
    field.sqlType = metadata.getType(status.get(), i) & ~1u;
    field.subType = static_cast<unsigned>(metadata.getSubType(status.get(), i));
    field.charSet = metadata.getCharSet(status.get(), i);
    // Negated, so a column with two decimal places (server scale -2) has scale 2 here, the digit
    // count that decodeField passes to Decimal.
    field.scale = -metadata.getScale(status.get(), i);
    field.length = static_cast<int>(metadata.getLength(status.get(), i));
    field.nullable = metadata.isNullable(status.get(), i);
    // Offsets point into the message the server writes into m_row; the NULL indicator is a short
    // at nullOffset.
    field.offset = metadata.getOffset(status.get(), i);
    field.nullOffset = metadata.getNullOffset(status.get(), i);
    status.check();
    field.type = fieldTypeOf(field.sqlType, field.subType, field.scale);
    return field;
}

} // namespace

// Where a column sits in the fetched message, as packing a kept row reads it.
struct KeptColumn {
    // Copied from the Field at construction, so keep() needs no metadata call per row.
    unsigned offset = 0;
    unsigned nullOffset = 0;
    unsigned length = 0;
    // Only SQL_VARYING columns are cut to their actual length; every other kind is copied at its
    // full room.
    bool varying = false;
};

struct Statement::Impl {
    // Owned interfaces, each freed or released in the destructor.
    Firebird::IStatement* statement = nullptr;
    Firebird::IMessageMetadata* described = nullptr; // the parameters as the server sees them
    // Output layout the server fills on fetch and on execute; m_row is sized from it.
    Firebird::IMessageMetadata* output = nullptr;
    Firebird::IResultSet* cursor = nullptr;
    // Kept across fetch() calls so that a row does not build a new status.
    detail::Status fetchStatus;

    // Example: for ":A, :B, :A" this holds 0, 1, 0 and parameterNames is A, B.
    std::vector<int> nameOfPosition; // each "?" in order -> index into parameterNames
    // The last value bound per name; one never bound or cleared is an invalid QVariant and is sent
    // as NULL.
    std::vector<QVariant> values;    // by name index
    // Rewritten on every execute or open from values, with text for numeric parameters turned into
    // Decimal.
    std::vector<QVariant> effective; // by position, as sent
    // The type the server described for each position; it is fixed once prepare has run.
    std::vector<WireType> serverTypes;
    // The form each position was last sent in, compared with the wanted form on each run.
    std::vector<WireType> wire;
    // Built by prepareWire from wire; inBuffer is sized to its message length.
    Firebird::IMessageMetadata* wireMetadata = nullptr;
    QByteArray inBuffer;

    std::vector<KeptColumn> keptColumns;
    bool packKept = false; // see keptSizeLimit()

    // In the Firebird API a successful close() or free() also releases the interface, so release()
    // is called only when one of them fails. The cursor is handled before the statement it belongs
    // to.
    ~Impl() {
        detail::Status status;
        if (cursor) {
            cursor->close(status.get());
            if (status.failed())
                cursor->release();
        }
        if (statement) {
            detail::Status freeStatus;
            statement->free(freeStatus.get());
            if (freeStatus.failed())
                statement->release();
        }
        if (described)
            described->release();
        if (output)
            output->release();
        if (wireMetadata)
            wireMetadata->release();
    }

    // Picks the form a value is sent in. NULL and blob parameters keep the server's type: a NULL
    // needs only its indicator, and blob data is stored separately. A Decimal with scale 2 goes as
    // INT64 with scale -2, carrying its units. Whole numbers go as INT64, and unsigned 64-bit and
    // floating values go as DOUBLE. Anything else goes as VARCHAR sized to its bytes, OCTETS for a
    // QByteArray and UTF-8 text otherwise, and the server converts it.
    WireType wireTypeFor(std::size_t position, const QVariant& value) const {
        const WireType& server = serverTypes[position];
        if (value.isNull() || server.type == SQL_BLOB)
            return server;
        // A boolean parameter always gets a one-byte BOOLEAN, whatever kind the bound value is;
        // writeValue sends value.toBool().
        if (server.type == SQL_BOOLEAN)
            return {SQL_BOOLEAN, 1, 0, 0, 0};
        if (value.metaType() == QMetaType::fromType<Decimal>())
            return {SQL_INT64, 8, -value.value<Decimal>().scale(), 0, 0};
        switch (value.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Long:
        case QMetaType::Short:
        case QMetaType::Bool:
            return {SQL_INT64, 8, 0, 0, 0};
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
            return {SQL_DOUBLE, 8, 0, 0, 0};
        case QMetaType::QDate:
            return {SQL_TYPE_DATE, 4, 0, 0, 0};
        case QMetaType::QTime:
            return {SQL_TYPE_TIME, 4, 0, 0, 0};
        case QMetaType::QDateTime:
            return {SQL_TIMESTAMP, 8, 0, 0, 0};
        case QMetaType::QByteArray:
            return {SQL_VARYING, static_cast<unsigned>(value.toByteArray().size()), 0,
                    charsetOctets, 0};
        default:
            return {SQL_VARYING, static_cast<unsigned>(value.toString().toUtf8().size()), 0,
                    charsetUtf8, 0};
        }
    }

    // Rebuilds the message description only when a value needs another form than before;
    // text lengths only grow, so a loop of inserts builds it once or twice.
    void prepareWire() {
        // The first call always builds, since no metadata exists yet.
        bool changed = wireMetadata == nullptr;
        for (std::size_t i = 0; i < nameOfPosition.size(); ++i) {
            WireType wanted = wireTypeFor(i, effective[i]);
            // Text in the same charset keeps a longer earlier room: binding 'abcdef' and then 'ab'
            // keeps length 6, so the second value fits without a rebuild.
            if (wanted.type == SQL_VARYING && wire[i].type == SQL_VARYING &&
                wanted.charSet == wire[i].charSet)
                wanted.length = std::max(wanted.length, wire[i].length);
            // An empty text would ask for zero bytes, and this raises it to one byte of room.
            wanted.length = std::max(wanted.length, 1u);
            if (!(wanted == wire[i])) {
                wire[i] = wanted;
                changed = true;
            }
        }
        if (!changed)
            return;
        detail::Status status;
        Firebird::IMetadataBuilder* builder =
            Connection::master()->getMetadataBuilder(status.get(), nameOfPosition.size());
        status.check();
        for (unsigned i = 0; i < nameOfPosition.size(); ++i) {
            builder->setType(status.get(), i, wire[i].type | 1u);
            builder->setLength(status.get(), i, wire[i].length);
            builder->setScale(status.get(), i, wire[i].scale);
            builder->setCharSet(status.get(), i, wire[i].charSet);
            builder->setSubType(status.get(), i, static_cast<int>(wire[i].subType));
        }
        Firebird::IMessageMetadata* metadata = builder->getMetadata(status.get());
        // The builder is released before the status check, so it is let go even when getMetadata
        // failed.
        builder->release();
        status.check();
        // The old metadata is replaced only once the new one exists, and inBuffer is then resized
        // to the new layout.
        if (wireMetadata)
            wireMetadata->release();
        wireMetadata = metadata;
        inBuffer.resize(static_cast<qsizetype>(wireMetadata->getMessageLength(status.get())));
        status.check();
    }

    // Text bound to a numeric parameter is read as an exact number, with "," or "." as
    // the decimal mark; text that is no number goes as it is and the server says why.
    QVariant effectiveValue(std::size_t position, const QVariant& value) const {
        // Only QString values change; every other kind passes through. For example, a numeric
        // string bound to a NUMERIC parameter becomes a Decimal, which wireTypeFor then sends as a
        // scaled INT64.
        if (value.metaType().id() != QMetaType::QString)
            return value;
        switch (serverTypes[position].type) {
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64:
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            if (const auto number = Decimal::parse(value.toString()))
                return QVariant::fromValue(*number);
            return value;
        default:
            return value;
        }
    }

    // Called by execute() and open() before each run. A statement with no '?' sends no message.
    // Values are converted and the wire layout is settled first. The buffer is then zeroed, and
    // each field is written at the offset the wire metadata gives.
    void writeParameters(Transaction& transaction) {
        if (nameOfPosition.empty())
            return;
        // Positions index both serverTypes and effective, so this relies on the server describing
        // one input for each '?'.
        for (std::size_t i = 0; i < nameOfPosition.size(); ++i)
            effective[i] = effectiveValue(i, values[static_cast<std::size_t>(nameOfPosition[i])]);
        prepareWire();
        detail::Status status;
        unsigned char* buffer = reinterpret_cast<unsigned char*>(inBuffer.data());
        std::memset(buffer, 0, static_cast<std::size_t>(inBuffer.size()));
        for (unsigned i = 0; i < nameOfPosition.size(); ++i) {
            const QVariant& value = effective[i];
            unsigned char* field = buffer + wireMetadata->getOffset(status.get(), i);
            auto* null =
                reinterpret_cast<short*>(buffer + wireMetadata->getNullOffset(status.get(), i));
            // A NULL sets the indicator to -1 and leaves its zeroed field untouched.
            if (value.isNull()) {
                *null = -1;
                continue;
            }
            *null = 0;
            writeValue(transaction, wire[i], value, field);
        }
    }

    // Writes one non-NULL value in the form `type` chose. Blob data is first stored as a new blob
    // in the transaction, and only its id goes into the field.
    static void writeValue(Transaction& transaction, const WireType& type, const QVariant& value,
                           unsigned char* field) {
        switch (type.type) {
        case SQL_BLOB: {
            const QByteArray data = value.metaType().id() == QMetaType::QByteArray
                                        ? value.toByteArray()
                                        : value.toString().toUtf8();
            const ISC_QUAD id = writeBlob(transaction, data);
            std::memcpy(field, &id, sizeof id);
            break;
        }
        case SQL_BOOLEAN:
            *field = value.toBool() ? 1 : 0;
            break;
        // A Decimal's units are sent unchanged, because the wire scale already carries its decimal
        // places; other numbers go through toLongLong().
        case SQL_INT64: {
            std::int64_t units = 0;
            if (value.metaType() == QMetaType::fromType<Decimal>())
                units = value.value<Decimal>().units();
            else
                units = value.toLongLong();
            std::memcpy(field, &units, sizeof units);
            break;
        }
        case SQL_DOUBLE: {
            const double number = value.toDouble();
            std::memcpy(field, &number, sizeof number);
            break;
        }
        case SQL_TYPE_DATE: {
            const QDate date = value.toDate();
            const ISC_DATE encoded = util()->encodeDate(static_cast<unsigned>(date.year()),
                                                        static_cast<unsigned>(date.month()),
                                                        static_cast<unsigned>(date.day()));
            std::memcpy(field, &encoded, sizeof encoded);
            break;
        }
        // Firebird counts time in ten-thousandths of a second, so 250 ms is sent as 2500.
        case SQL_TYPE_TIME: {
            const QTime time = value.toTime();
            const ISC_TIME encoded = util()->encodeTime(
                static_cast<unsigned>(time.hour()), static_cast<unsigned>(time.minute()),
                static_cast<unsigned>(time.second()), static_cast<unsigned>(time.msec() * 10));
            std::memcpy(field, &encoded, sizeof encoded);
            break;
        }
        case SQL_TIMESTAMP: {
            const QDateTime stamp = value.toDateTime();
            ISC_TIMESTAMP encoded{};
            encoded.timestamp_date = util()->encodeDate(static_cast<unsigned>(stamp.date().year()),
                                                        static_cast<unsigned>(stamp.date().month()),
                                                        static_cast<unsigned>(stamp.date().day()));
            encoded.timestamp_time =
                util()->encodeTime(static_cast<unsigned>(stamp.time().hour()),
                                   static_cast<unsigned>(stamp.time().minute()),
                                   static_cast<unsigned>(stamp.time().second()),
                                   static_cast<unsigned>(stamp.time().msec() * 10));
            std::memcpy(field, &encoded, sizeof encoded);
            break;
        }
        // VARCHAR layout is a two-byte length followed by the bytes; prepareWire made the room at
        // least this long.
        default: {
            const QByteArray bytes = value.metaType().id() == QMetaType::QByteArray
                                         ? value.toByteArray()
                                         : value.toString().toUtf8();
            const auto length = static_cast<unsigned short>(bytes.size());
            std::memcpy(field, &length, sizeof length);
            std::memcpy(field + sizeof length, bytes.constData(), length);
            break;
        }
        }
    }
};

QString Statement::positionalSql(const QString& sql, QStringList* namesInOrder) {
    QString result;
    result.reserve(sql.size());
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            // A literal or quoted identifier runs to its closing quote; doubled quotes stay inside.
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // min() keeps an unclosed literal from reading past the end; i then passes n and the
            // loop ends.
            result += QStringView(sql).mid(i, std::min(j + 1, n) - i);
            i = j + 1;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            // A '--' comment runs up to the newline, which the next step copies as ordinary text.
            const qsizetype end = sql.indexOf(u'\n', i);
            const qsizetype stop = end < 0 ? n : end;
            result += QStringView(sql).mid(i, stop - i);
            i = stop;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            result += QStringView(sql).mid(i, stop - i);
            i = stop;
        } else if (c == u':' && i + 1 < n && isIdentifierStart(sql[i + 1])) {
            qsizetype j = i + 1;
            while (j < n && isIdentifierPart(sql[j]))
                ++j;
            // namesInOrder may be null when only the rewritten text is wanted.
            if (namesInOrder)
                namesInOrder->append(sql.mid(i + 1, j - i - 1).toUpper());
            result += u'?';
            i = j;
        } else {
            result += c;
            ++i;
        }
    }
    return result;
}

// Prepares at once, so a syntax error is thrown from the constructor. Names are de-duplicated into
// m_parameterNames, and each '?' is mapped to its name's index. Binding one name therefore fills
// every position that uses it.
Statement::Statement(Transaction& transaction, const QString& sql)
    : m_transaction(transaction)
    , m_sql(sql)
    , m_impl(std::make_unique<Impl>()) {
    QStringList positions;
    // A block of procedural SQL, and a procedure or trigger being defined, use ":name" for
    // their own variables.
    static const QRegularExpression block(
        QStringLiteral("^\\s*(execute\\s+block|(create|alter|recreate|create\\s+or\\s+alter)"
                       "\\s+(procedure|trigger))\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // Such text is sent as written and no names are collected, so it has no bindable named
    // parameters.
    const QByteArray text =
        (block.match(sql).hasMatch() ? sql : positionalSql(sql, &positions)).toUtf8();
    for (const QString& name : std::as_const(positions)) {
        qsizetype index = m_parameterNames.indexOf(name);
        if (index < 0) {
            m_parameterNames.append(name);
            index = m_parameterNames.size() - 1;
        }
        m_impl->nameOfPosition.push_back(static_cast<int>(index));
    }
    // One value slot per distinct name, each NULL until bound.
    m_impl->values.resize(static_cast<std::size_t>(m_parameterNames.size()));

    detail::Status status;
    m_impl->statement = transaction.connection().attachment()->prepare(
        status.get(), transaction.handle(), 0, text.constData(), 3,
        Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    status.check();

    m_impl->described = m_impl->statement->getInputMetadata(status.get());
    status.check();
    const unsigned inputs = m_impl->described->getCount(status.get());
    for (unsigned i = 0; i < inputs; ++i)
        m_impl->serverTypes.push_back(describedInput(*m_impl->described, i));
    // Type 0 matches no real form, so the first prepareWire sets every position.
    m_impl->wire.resize(inputs, WireType{0, 0, 0, 0, 0});
    m_impl->effective.resize(inputs);
    status.check();

    m_impl->output = m_impl->statement->getOutputMetadata(status.get());
    status.check();
    const unsigned outputs = m_impl->output->getCount(status.get());
    for (unsigned i = 0; i < outputs; ++i)
        m_fields.push_back(describedOutput(*m_impl->output, i));
    // m_row receives each fetched row and execute()'s output, and is sized to the whole output
    // message.
    m_row.resize(static_cast<qsizetype>(m_impl->output->getMessageLength(status.get())));
    status.check();
    // A packed row spends an offset on each column; that pays only where texts may be much
    // shorter than their room.
    std::size_t textRoom = 0;
    for (const Field& field : m_fields) {
        const bool varying = field.sqlType == SQL_VARYING;
        m_impl->keptColumns.push_back(
            {field.offset, field.nullOffset, static_cast<unsigned>(field.length), varying});
        if (varying)
            textRoom += static_cast<std::size_t>(field.length);
    }
    // Example: with 4 columns the threshold is 32 bytes, so a single VARCHAR with 20 bytes of room
    // keeps rows as fetched, while one with 100 bytes packs them.
    m_impl->packKept = textRoom > 2 * m_fields.size() * sizeof(std::uint32_t);
}

Statement::~Statement() = default;

// Asks the server on each call; true when the statement yields a cursor to read with open() and
// fetch().
bool Statement::hasResultSet() const {
    detail::Status status;
    const unsigned flags = m_impl->statement->getFlags(status.get());
    return (flags & Firebird::IStatement::FLAG_HAS_CURSOR) != 0;
}

bool Statement::hasParameter(const QString& name) const {
    return m_parameterNames.contains(name.toUpper());
}

// Names are matched upper-cased, as positionalSql stored them, and an unknown name throws Error
// instead of being ignored.
void Statement::bind(const QString& name, const QVariant& value) {
    const qsizetype index = m_parameterNames.indexOf(name.toUpper());
    if (index < 0)
        throw Error(QStringLiteral("Sorguda %1 parametresi yok.").arg(name));
    bind(static_cast<int>(index), value);
}

// The index is into parameterNames; at() throws std::out_of_range for one outside it.
void Statement::bind(int index, const QVariant& value) {
    m_impl->values.at(static_cast<std::size_t>(index)) = value;
}

// Every value becomes an invalid QVariant, which writeParameters sends as NULL.
void Statement::clearBindings() {
    for (QVariant& value : m_impl->values)
        value = QVariant();
}

// Any open cursor is closed first. Output goes into m_row, so a statement that returns one row
// without a cursor can be read with value() afterwards. The result is the server's affected-record
// count, narrowed to int.
int Statement::execute() {
    close();
    m_impl->writeParameters(m_transaction);
    detail::Status status;
    Firebird::ITransaction* transaction = m_transaction.handle();
    m_impl->statement->execute(status.get(), transaction, m_impl->wireMetadata,
                               m_impl->nameOfPosition.empty() ? nullptr : m_impl->inBuffer.data(),
                               m_impl->output, m_row.data());
    status.check();
    const auto affected = m_impl->statement->getAffectedRecords(status.get());
    status.check();
    return static_cast<int>(affected);
}

void Statement::open() {
    close();
    m_impl->writeParameters(m_transaction);
    detail::Status status;
    Firebird::ITransaction* transaction = m_transaction.handle();
    m_impl->cursor = m_impl->statement->openCursor(
        status.get(), transaction, m_impl->wireMetadata,
        m_impl->nameOfPosition.empty() ? nullptr : m_impl->inBuffer.data(), m_impl->output, 0);
    status.check();
}

// Returns false without error when no cursor is open. RESULT_OK means m_row holds the next row.
// The end of data closes the cursor and returns false, while a server error is thrown and leaves
// the cursor open.
bool Statement::fetch() {
    if (!m_impl->cursor)
        return false;
    // One status for every fetch of the cursor: rows come by the million.
    detail::Status& status = m_impl->fetchStatus;
    const int result = m_impl->cursor->fetchNext(status.get(), m_row.data());
    if (result == Firebird::IStatus::RESULT_OK)
        return true;
    if (status.failed())
        status.raise();
    close();
    return false;
}

void Statement::close() {
    if (!m_impl->cursor)
        return;
    detail::Status status;
    m_impl->cursor->close(status.get());
    if (status.failed())
        m_impl->cursor->release(); // the transaction behind it has already gone
    // Cleared in either case, so close() can be called any number of times.
    m_impl->cursor = nullptr;
}

bool Statement::isOpen() const {
    return m_impl->cursor != nullptr;
}

// Compares case-insensitively against the column aliases in order; with duplicate aliases the
// first one wins.
int Statement::fieldIndex(const QString& name) const {
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

QVariant Statement::value(int column) const {
    return decode(m_row, column);
}

QVariant Statement::decode(const QByteArray& row, int column) const {
    return decode(row.constData(), column);
}

// A nonzero NULL indicator gives an invalid QVariant. `row` must have this statement's message
// layout, such as a copy of rowBuffer().
QVariant Statement::decode(const char* row, int column) const {
    const Field& field = m_fields.at(static_cast<std::size_t>(column));
    const auto* base = reinterpret_cast<const unsigned char*>(row);
    short null = 0;
    std::memcpy(&null, base + field.nullOffset, sizeof null);
    if (null)
        return {};
    return decodeField(field, base + field.offset);
}

// A packed row: one 32-bit offset per column (0 for NULL), then each column's bytes as
// the message holds them, a text only as long as it is.
std::size_t Statement::keptSizeLimit() const {
    // A packed row's worst case is the offset table plus the full message, since no value exceeds
    // its room in the message.
    const auto message = static_cast<std::size_t>(m_row.size());
    return m_impl->packKept ? m_fields.size() * sizeof(std::uint32_t) + message : message;
}

// `out` must hold keptSizeLimit() bytes. Take an INTEGER and a VARCHAR holding 'abc', both
// non-NULL: 8 bytes of offsets, the integer at offset 8, then 2+3 text bytes at offset 12, 17
// bytes in all. A NULL column writes offset 0 and no bytes; a real offset is never 0, since data
// starts after the table.
std::size_t Statement::keep(const char* row, char* out) const {
    if (!m_impl->packKept) {
        std::memcpy(out, row, static_cast<std::size_t>(m_row.size()));
        return static_cast<std::size_t>(m_row.size());
    }
    const std::vector<KeptColumn>& columns = m_impl->keptColumns;
    std::size_t position = columns.size() * sizeof(std::uint32_t);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const KeptColumn& column = columns[i];
        short null = 0;
        std::memcpy(&null, row + column.nullOffset, sizeof null);
        std::uint32_t offset = 0;
        if (!null) {
            std::size_t length = column.length;
            if (column.varying) {
                unsigned short textLength = 0;
                std::memcpy(&textLength, row + column.offset, sizeof textLength);
                length = sizeof textLength + textLength;
            }
            offset = static_cast<std::uint32_t>(position);
            std::memcpy(out + position, row + column.offset, length);
            position += length;
        }
        std::memcpy(out + i * sizeof offset, &offset, sizeof offset);
    }
    return position;
}

// Unpacked, the kept row is the raw message, so plain decode() reads it. Packed, the column's
// entry in the offset table leads to its bytes, which are still in message form, so decodeField
// reads them unchanged.
QVariant Statement::decodeKept(const char* kept, int column) const {
    if (!m_impl->packKept)
        return decode(kept, column);
    const Field& field = m_fields.at(static_cast<std::size_t>(column));
    std::uint32_t offset = 0;
    std::memcpy(&offset, kept + static_cast<std::size_t>(column) * sizeof offset, sizeof offset);
    if (offset == 0)
        return {};
    return decodeField(field, reinterpret_cast<const unsigned char*>(kept) + offset);
}

// Turns one value in message form into a QVariant. A blob column is opened and read through the
// statement's transaction, so decoding one needs that transaction to be active.
QVariant Statement::decodeField(const Field& field, const unsigned char* data) const {
    switch (field.sqlType) {
    case SQL_TEXT: {
        QString text = field.charSet == charsetOctets
                           ? QString::fromLatin1(reinterpret_cast<const char*>(data), field.length)
                           : QString::fromUtf8(reinterpret_cast<const char*>(data), field.length);
        // CHAR values arrive padded with spaces to their room; trailing spaces are trimmed,
        // including any that were stored.
        qsizetype end = text.size();
        while (end > 0 && text[end - 1] == u' ')
            --end;
        text.truncate(end);
        return text;
    }
    case SQL_VARYING: {
        unsigned short length = 0;
        std::memcpy(&length, data, sizeof length);
        const char* chars = reinterpret_cast<const char*>(data + sizeof length);
        // OCTETS text comes back as QByteArray, matching how a QByteArray is sent.
        if (field.charSet == charsetOctets)
            return QByteArray(chars, length);
        return QString::fromUtf8(chars, length);
    }
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
        std::int64_t units = 0;
        if (field.sqlType == SQL_SHORT) {
            std::int16_t v = 0;
            std::memcpy(&v, data, sizeof v);
            units = v;
        } else if (field.sqlType == SQL_LONG) {
            std::int32_t v = 0;
            std::memcpy(&v, data, sizeof v);
            units = v;
        } else {
            std::memcpy(&units, data, sizeof units);
        }
        // Example: NUMERIC(9,2) holding 12.34 arrives as units 1234 with scale 2 and becomes a
        // Decimal; a scale of 0 gives a plain qlonglong.
        if (field.scale > 0)
            return QVariant::fromValue(Decimal(units, field.scale));
        if (field.scale < 0) // a positive server scale: a whole number of tens
            return QVariant::fromValue<qlonglong>(units * pow10(-field.scale));
        return QVariant::fromValue<qlonglong>(units);
    }
    case SQL_FLOAT: {
        float v = 0;
        std::memcpy(&v, data, sizeof v);
        return static_cast<double>(v);
    }
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
        double v = 0;
        std::memcpy(&v, data, sizeof v);
        return v;
    }
    case SQL_TYPE_DATE: {
        ISC_DATE v = 0;
        std::memcpy(&v, data, sizeof v);
        unsigned y = 0, m = 0, d = 0;
        util()->decodeDate(v, &y, &m, &d);
        return QDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d));
    }
    case SQL_TYPE_TIME: {
        ISC_TIME v = 0;
        std::memcpy(&v, data, sizeof v);
        unsigned h = 0, mi = 0, s = 0, f = 0;
        util()->decodeTime(v, &h, &mi, &s, &f);
        // Ten-thousandths are cut to milliseconds, so 2505 gives 250 ms.
        return QTime(static_cast<int>(h), static_cast<int>(mi), static_cast<int>(s),
                     static_cast<int>(f / 10));
    }
    case SQL_TIMESTAMP: {
        ISC_TIMESTAMP v{};
        std::memcpy(&v, data, sizeof v);
        unsigned y = 0, m = 0, d = 0, h = 0, mi = 0, s = 0, f = 0;
        util()->decodeDate(v.timestamp_date, &y, &m, &d);
        util()->decodeTime(v.timestamp_time, &h, &mi, &s, &f);
        return QDateTime(QDate(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)),
                         QTime(static_cast<int>(h), static_cast<int>(mi), static_cast<int>(s),
                               static_cast<int>(f / 10)));
    }
    case SQL_BLOB: {
        ISC_QUAD id{};
        std::memcpy(&id, data, sizeof id);
        const QByteArray bytes = readBlob(m_transaction, id);
        // Sub-type 1 is a text blob and is decoded as UTF-8; any other sub-type returns the raw
        // bytes.
        if (field.subType == 1)
            return QString::fromUtf8(bytes);
        return bytes;
    }
    case SQL_BOOLEAN:
        return *data != 0;
    default:
        // Any other type throws Error naming the column.
        throw Error(QStringLiteral("%1 alanının türü desteklenmiyor.").arg(field.name));
    }
}

// Binds every map entry by name, so a key the statement lacks throws Error before anything runs.
int execute(Transaction& transaction, const QString& sql, const QVariantMap& params) {
    Statement statement(transaction, sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        statement.bind(it.key(), it.value());
    return statement.execute();
}

// Opens the statement, reads at most one row and closes it; an empty result gives an invalid
// QVariant.
QVariant scalar(Transaction& transaction, const QString& sql, const QVariantMap& params) {
    Statement statement(transaction, sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        statement.bind(it.key(), it.value());
    statement.open();
    if (!statement.fetch())
        return {};
    QVariant value = statement.value(0);
    statement.close();
    return value;
}

// Only the first fetch matters, and the cursor is closed whether or not a row came.
bool exists(Transaction& transaction, const QString& sql, const QVariantMap& params) {
    Statement statement(transaction, sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        statement.bind(it.key(), it.value());
    statement.open();
    const bool found = statement.fetch();
    statement.close();
    return found;
}

// The name becomes part of the SQL text instead of being bound, so it must match a plain
// identifier first. rdb$database has exactly one row, so each call advances the generator by one
// and returns that new value.
qint64 nextGeneratorValue(Transaction& transaction, const QString& generator) {
    // Generator names come from the program, never from input; still, only a plain
    // identifier is accepted before it becomes part of the text.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    if (!identifier.match(generator).hasMatch())
        throw Error(QStringLiteral("Geçersiz üreteç adı: %1").arg(generator));
    return scalar(transaction,
                  QStringLiteral("select gen_id(%1, 1) from rdb$database").arg(generator))
        .toLongLong();
}

} // namespace db
