#include "app/audit/compactlist.h"

#include "app/shared/dates.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <deque>
#include <functional>
#include <limits>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace app::audit {

namespace {

// An empty cell, whatever the width its column keeps its values in.
constexpr std::int64_t Empty = std::numeric_limits<std::int64_t>::min();

template <typename T> bool fits(std::int64_t value) {
    // A width's least value marks an empty cell there.
    return value > std::numeric_limits<T>::min() && value <= std::numeric_limits<T>::max();
}

template <typename From, typename To> void widen(std::deque<From>& from, std::deque<To>& to) {
    for (const From v : from)
        to.push_back(v == std::numeric_limits<From>::min() ? std::numeric_limits<To>::min() : static_cast<To>(v));
    from.clear();
    from.shrink_to_fit();
}

} // namespace

// Each distinct text once, one after another; a text's number is its place in the pool.
struct CompactList::Texts {
    std::vector<char> bytes;
    std::vector<std::uint32_t> ends; // text i spans [ends[i - 1], ends[i]) of bytes; text 0 from 0

    std::string_view text(std::uint32_t id) const {
        const std::uint32_t begin = id == 0 ? 0 : ends[id - 1];
        return {bytes.data() + begin, ends[id] - begin};
    }

    struct Hash {
        using is_transparent = void;
        const Texts* texts;
        std::size_t operator()(std::uint32_t id) const { return (*this)(texts->text(id)); }
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    struct Equal {
        using is_transparent = void;
        const Texts* texts;
        std::string_view of(std::uint32_t id) const { return texts->text(id); }
        static std::string_view of(std::string_view text) { return text; }
        template <typename A, typename B> bool operator()(const A& a, const B& b) const { return of(a) == of(b); }
    };
    std::unordered_set<std::uint32_t, Hash, Equal> index{0, Hash{this}, Equal{this}};

    std::int32_t intern(std::string_view text) {
        if (const auto found = index.find(text); found != index.end())
            return static_cast<std::int32_t>(*found);
        if (ends.size() >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()) ||
            bytes.size() + text.size() > std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("too many texts for one list");
        bytes.insert(bytes.end(), text.begin(), text.end());
        ends.push_back(static_cast<std::uint32_t>(bytes.size()));
        const auto id = static_cast<std::uint32_t>(ends.size() - 1);
        index.insert(id);
        return static_cast<std::int32_t>(id);
    }

    // Each text's place among all texts in the order of the Macedonian alphabet (а б в г д ѓ е ж
    // з ѕ и ј к л љ м н њ о п р с т ќ у ф х ц ч џ ш), whatever their case, Latin letters after the
    // Cyrillic ones; runs of digits compare as numbers ("9" before "10", codes kept as text). Texts
    // that compare equal share a place, so that their lines keep the order they were read in.
    std::vector<std::uint32_t> ranks() const {
        QCollator collator(QLocale(QLocale::Macedonian, QLocale::Macedonia));
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        collator.setNumericMode(true);
        // A sort key for each text, made once: a column of names has as many as it has patients.
        std::vector<QCollatorSortKey> keys;
        keys.reserve(ends.size());
        for (std::uint32_t id = 0; id < ends.size(); ++id) {
            const std::string_view t = text(id);
            keys.push_back(collator.sortKey(QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()))));
        }
        std::vector<std::uint32_t> ids(ends.size());
        for (std::uint32_t id = 0; id < ids.size(); ++id)
            ids[id] = id;
        std::sort(ids.begin(), ids.end(), [&](std::uint32_t a, std::uint32_t b) { return keys[a].compare(keys[b]) < 0; });
        std::vector<std::uint32_t> rank(ends.size());
        for (std::size_t i = 0; i < ids.size(); ++i)
            rank[ids[i]] = i > 0 && keys[ids[i]].compare(keys[ids[i - 1]]) == 0 ? rank[ids[i - 1]]
                                                                                 : static_cast<std::uint32_t>(i);
        return rank;
    }
};

// A column's values in the narrowest of three widths that holds every one of them: a column of
// codes from a short list or of row numbers takes two bytes a line, days and the texts of a column
// of many (names) four. A text is its number in the column's own texts, a day its Julian day.
// Deques grow in small blocks: a list of millions of lines never needs a second copy of a column
// while it grows.
struct CompactList::Column {
    Kind kind = Kind::Unset;
    std::deque<std::int16_t> small;
    std::deque<std::int32_t> medium;
    std::deque<std::int64_t> large;
    int width = 2; // bytes a cell
    std::unique_ptr<Texts> texts = std::make_unique<Texts>();

    std::int64_t get(std::size_t row) const {
        switch (width) {
        case 2:
            return small[row] == std::numeric_limits<std::int16_t>::min() ? Empty : small[row];
        case 4:
            return medium[row] == std::numeric_limits<std::int32_t>::min() ? Empty : medium[row];
        default:
            return large[row];
        }
    }
    void addEmpty() {
        switch (width) {
        case 2:
            small.push_back(std::numeric_limits<std::int16_t>::min());
            break;
        case 4:
            medium.push_back(std::numeric_limits<std::int32_t>::min());
            break;
        default:
            large.push_back(Empty);
            break;
        }
    }
    // Sets the last line's cell, first widening the column when the value needs it.
    void setLast(std::int64_t value) {
        if (width == 2 && !fits<std::int16_t>(value)) {
            widen(small, medium);
            width = 4;
        }
        if (width == 4 && !fits<std::int32_t>(value)) {
            widen(medium, large);
            width = 8;
        }
        switch (width) {
        case 2:
            small.back() = static_cast<std::int16_t>(value);
            break;
        case 4:
            medium.back() = static_cast<std::int32_t>(value);
            break;
        default:
            large.back() = value;
            break;
        }
    }
};

CompactList::CompactList(QStringList headers, std::vector<Kind> kinds)
    : m_headers(std::move(headers)), m_columns(static_cast<std::size_t>(m_headers.size())) {
    for (std::size_t c = 0; c < kinds.size() && c < m_columns.size(); ++c)
        m_columns[c].kind = kinds[c];
}

CompactList::~CompactList() = default;
CompactList::CompactList(CompactList&&) noexcept = default;
CompactList& CompactList::operator=(CompactList&&) noexcept = default;

int CompactList::columnCount() const {
    return static_cast<int>(m_columns.size());
}

CompactList::Kind CompactList::kind(int column) const {
    return at(column).kind;
}

const CompactList::Column& CompactList::at(int column) const {
    return m_columns.at(static_cast<std::size_t>(column));
}

void CompactList::addRow() {
    for (Column& c : m_columns)
        c.addEmpty();
    ++m_rows;
}

CompactList::Column& CompactList::cell(int column, Kind kind) {
    if (m_rows == 0)
        throw std::logic_error("a cell set before its line was added");
    Column& c = m_columns.at(static_cast<std::size_t>(column));
    if (c.kind == Kind::Unset)
        c.kind = kind;
    if (c.kind != kind)
        throw std::logic_error("a value of another kind than its column's");
    return c;
}

void CompactList::setText(int column, std::string_view utf8) {
    Column& c = cell(column, Kind::Text);
    c.setLast(c.texts->intern(utf8));
}

void CompactList::setDay(int column, QDate day) {
    Column& c = cell(column, Kind::Day);
    if (day.isValid())
        c.setLast(day.toJulianDay());
}

void CompactList::setDay(int column, std::chrono::year_month_day day) {
    setDay(column, toQDate(day));
}

void CompactList::setNumber(int column, std::int64_t number) {
    cell(column, Kind::Number).setLast(number);
}

void CompactList::append(const QVariantList& values) {
    addRow();
    for (qsizetype i = 0; i < values.size() && i < m_headers.size(); ++i) {
        const QVariant& v = values[i];
        const int column = static_cast<int>(i);
        switch (v.typeId()) {
        case QMetaType::UnknownType:
            break;
        case QMetaType::QDate:
            setDay(column, v.toDate());
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            setNumber(column, v.toLongLong());
            break;
        default:
            setText(column, v.toString().toUtf8().toStdString());
            break;
        }
    }
}

bool CompactList::isEmpty(std::size_t row, int column) const {
    return at(column).get(row) == Empty;
}

std::string_view CompactList::textBytes(std::size_t row, int column) const {
    const Column& c = at(column);
    const std::int64_t v = c.get(row);
    if (c.kind != Kind::Text || v == Empty)
        return {};
    return c.texts->text(static_cast<std::uint32_t>(v));
}

QDate CompactList::day(std::size_t row, int column) const {
    const Column& c = at(column);
    const std::int64_t v = c.get(row);
    if (c.kind != Kind::Day || v == Empty)
        return {};
    return QDate::fromJulianDay(v);
}

std::int64_t CompactList::number(std::size_t row, int column) const {
    const Column& c = at(column);
    const std::int64_t v = c.get(row);
    if (c.kind != Kind::Number || v == Empty)
        return 0;
    return v;
}

QString CompactList::shown(std::size_t row, int column) const {
    if (isEmpty(row, column))
        return {};
    switch (kind(column)) {
    case Kind::Text: {
        const std::string_view t = textBytes(row, column);
        return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
    }
    case Kind::Day:
        return dayText(day(row, column));
    case Kind::Number:
        return QString::number(number(row, column));
    case Kind::Unset:
        break;
    }
    return {};
}

QVariant CompactList::value(std::size_t row, int column) const {
    if (isEmpty(row, column))
        return {};
    switch (kind(column)) {
    case Kind::Text:
        return shown(row, column);
    case Kind::Day:
        return day(row, column);
    case Kind::Number:
        return static_cast<qlonglong>(number(row, column));
    case Kind::Unset:
        break;
    }
    return {};
}

std::vector<std::uint32_t> CompactList::allRows() const {
    std::vector<std::uint32_t> rows(m_rows);
    for (std::size_t r = 0; r < m_rows; ++r)
        rows[r] = static_cast<std::uint32_t>(r);
    return rows;
}

std::vector<std::uint32_t> CompactList::matching(std::vector<std::uint32_t> rows, const QString& needle) const {
    if (needle.isEmpty())
        return rows;
    // Each distinct text, day and count is looked at once, however many lines hold it.
    std::vector<std::vector<char>> textMatches(m_columns.size());
    std::vector<std::unordered_map<std::int64_t, bool>> valueMatches(m_columns.size());
    for (std::size_t c = 0; c < m_columns.size(); ++c) {
        const Column& column = m_columns[c];
        if (column.kind != Kind::Text)
            continue;
        textMatches[c].resize(column.texts->ends.size());
        for (std::uint32_t id = 0; id < textMatches[c].size(); ++id) {
            const std::string_view t = column.texts->text(id);
            textMatches[c][id] =
                QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())).contains(needle, Qt::CaseInsensitive);
        }
    }
    const auto matches = [&](std::uint32_t row, std::size_t c) {
        const Column& column = m_columns[c];
        const std::int64_t v = column.get(row);
        if (v == Empty)
            return false;
        if (column.kind == Kind::Text)
            return textMatches[c][static_cast<std::size_t>(v)] != 0;
        auto [found, added] = valueMatches[c].try_emplace(v, false);
        if (added)
            found->second = (column.kind == Kind::Day ? dayText(QDate::fromJulianDay(v)) : QString::number(v))
                                .contains(needle, Qt::CaseInsensitive);
        return found->second;
    };
    // Narrowed where they are: a list of millions of lines gets no second order of its lines.
    const auto shows = [&](std::uint32_t row) {
        for (std::size_t c = 0; c < m_columns.size(); ++c) {
            if (matches(row, c))
                return true;
        }
        return false;
    };
    rows.erase(std::remove_if(rows.begin(), rows.end(), [&](std::uint32_t row) { return !shows(row); }), rows.end());
    rows.shrink_to_fit();
    return rows;
}

void CompactList::sort(std::vector<std::uint32_t>& rows, int column, Qt::SortOrder order) const {
    const Column& c = at(column);
    if (c.kind == Kind::Unset)
        return;
    // Texts compare by their places among the column's texts in character order.
    std::vector<std::uint32_t> ranks;
    if (c.kind == Kind::Text)
        ranks = c.texts->ranks();
    const auto key = [&](std::uint32_t row) {
        const std::int64_t v = c.get(row);
        return v == Empty || c.kind != Kind::Text ? v : static_cast<std::int64_t>(ranks[static_cast<std::size_t>(v)]);
    };
    // An empty cell is less than nothing and more than every value.
    const auto less = [&](std::uint32_t a, std::uint32_t b) {
        const std::int64_t ka = key(a);
        const std::int64_t kb = key(b);
        if (ka == Empty)
            return false;
        if (kb == Empty)
            return true;
        return ka < kb;
    };
    if (order == Qt::AscendingOrder)
        std::stable_sort(rows.begin(), rows.end(), less);
    else
        std::stable_sort(rows.begin(), rows.end(), [&](std::uint32_t a, std::uint32_t b) { return less(b, a); });
}

} // namespace app::audit
