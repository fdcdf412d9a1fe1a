#include "output/result_file/result_json_reader.h"

#include "output/result_file/byte_text.h"
#include "output/result_file/path_rules.h"
#include "output/result_file/result_fields.h"
#include "output/result_file/result_json_writer.h"
#include "platform/platform.h"
#include "scan/fi.h"
#include "scan/result_tree.h"
#include "unicode/utf8.h"

#include <rapidjson/reader.h>
#include <rapidjson/stream.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <span>
#include <system_error>

namespace zwirnel {

namespace {

using namespace result_fields;

// A result goes five levels deep (document, tree, set, entries, entry); the rest is room for
// fields a later version may add. Deeper documents are refused at once, before they cost
// memory or time.
constexpr std::size_t kMaxDepth = 16;

constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// Why a document is refused; thrown inside the parse and turned into the message at its end.
struct Refusal {
    std::string reason;
};

std::string Quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

std::string Message(std::string_view fileName, std::string_view reason)
{
    return "\"" + std::string(fileName) + "\" ist keine gültige Ergebnisdatei: " + std::string(reason);
}

// Where the parse stands in the document.
enum class Frame : std::uint8_t {
    Top,
    Filters,
    Set,
    Entry,
    Tree,
    Entries,
    Roots,
    Exclude,
    ProtectedFolders,
    Skip
};

// The field whose list `frame` is.
std::string_view ListName(Frame frame)
{
    switch (frame) {
    case Frame::Tree:
        return kTopFields[kTree].name;
    case Frame::Entries:
        return kSetFields[kEntries].name;
    case Frame::Roots:
        return kTopFields[kRoots].name;
    case Frame::Exclude:
        return kFilterFields[kExclude].name;
    case Frame::ProtectedFolders:
        return kTopFields[kProtectedFolders].name;
    default:
        return {};
    }
}

// The frame that the object or list in `field` of the object `frame` opens.
Frame FrameOf(Frame frame, int field)
{
    switch (frame) {
    case Frame::Top:
        return field == kFilters ? Frame::Filters
               : field == kRoots ? Frame::Roots
               : field == kTree  ? Frame::Tree
                                 : Frame::ProtectedFolders;
    case Frame::Filters:
        return Frame::Exclude;
    default:  // a set's entries
        return Frame::Entries;
    }
}

// One JSON value that is not an object or an array.
struct Scalar {
    enum class Type : std::uint8_t { Null, Boolean, Signed, Unsigned, Float, Text } type = Type::Null;
    bool boolean = false;
    std::int64_t signedValue = 0;
    std::uint64_t unsignedValue = 0;
    // Valid only while the parser hands the value over.
    std::string_view text = {};
};

// Builds the tree from the parser's events as they come, so that even a large result needs
// no document in memory beside its tree. A refusal is thrown from the event that shows it.
class ResultReader : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, ResultReader> {
public:
    ResultReader(ResultTree& tree, ResultFileContents& contents) : tree_(tree), contents_(contents) {}

    bool Null() { return Value({}); }
    bool Bool(bool value) { return Value({.type = Scalar::Type::Boolean, .boolean = value}); }
    // The parser gives the signed forms to negative numbers only.
    bool Int(int value) { return Int64(value); }
    bool Int64(std::int64_t value) { return Value({.type = Scalar::Type::Signed, .signedValue = value}); }
    bool Uint(unsigned value) { return Uint64(value); }
    bool Uint64(std::uint64_t value)
    {
        return Value({.type = Scalar::Type::Unsigned, .unsignedValue = value});
    }
    bool Double(double) { return Value({.type = Scalar::Type::Float}); }
    bool String(const char* text, rapidjson::SizeType length, bool)
    {
        return Value({.type = Scalar::Type::Text, .text = CheckedText({text, length})});
    }
    // A key is only looked up: one with a NUL in it names no field this reader knows.
    bool Key(const char* text, rapidjson::SizeType length, bool)
    {
        field_ = FieldOfKey({text, length});
        return true;
    }
    bool StartObject();
    bool EndObject(rapidjson::SizeType);
    bool StartArray();
    bool EndArray(rapidjson::SizeType)
    {
        frames_.pop_back();
        return true;
    }

private:
    // `text` as the parser decoded it, which may hold what no name can.
    std::string_view CheckedText(std::string_view text) const;
    bool Value(Scalar value);
    void AddToList(std::vector<std::string>& list, const Scalar& value, std::string_view field, bool folders);
    // Refuses the path in `field` ("name", "dir" or a list of folders) unless `verdict` finds
    // it sound.
    void CheckPath(PathVerdict verdict, std::string_view field) const;
    void TopValue(Scalar& value, int field, std::string_view name);
    void SetValue(Scalar& value, int field, std::string_view name);
    void EntryValue(Scalar& value, int field, std::string_view name);
    void Push(Frame frame);
    // The fields of the object the parse is in; none in a list or in an object this reader
    // skips.
    std::span<const Field> Fields() const;
    // The field of the current object that `key` names; -1 for a field this reader does not
    // know.
    int FieldOfKey(std::string_view key) const;
    // Marks `field` of the current object as seen and gives it; a field that comes twice is
    // refused.
    const Field& MarkField(int field);
    // Refuses the object of the fields `kFields` unless `seen` holds every one it requires.
    template <const auto& kFields>
    void Require(std::uint32_t seen) const;
    void BeginSet();
    void FinishSet();
    void BeginEntry();
    void FinishEntry();
    void FinishDocument();
    std::string Where() const;

    [[noreturn]] void WrongType(std::string_view field) const
    {
        throw Refusal{Where() + Quoted(field) + " hat den falschen Typ"};
    }
    [[noreturn]] void BadValue(std::string_view field) const
    {
        throw Refusal{Where() + Quoted(field) + " hat einen unzulässigen Wert"};
    }
    std::string_view Text(const Scalar& value, std::string_view field) const
    {
        if (value.type != Scalar::Type::Text)
            WrongType(field);
        return value.text;
    }
    std::int64_t Integer(const Scalar& value, std::string_view field, std::int64_t least,
                         std::int64_t most) const
    {
        std::int64_t number = 0;
        if (value.type == Scalar::Type::Signed)
            number = value.signedValue;
        else if (value.type == Scalar::Type::Unsigned && value.unsignedValue <= std::uint64_t{kInt64Max})
            number = static_cast<std::int64_t>(value.unsignedValue);
        else if (value.type == Scalar::Type::Unsigned)
            BadValue(field);
        else
            WrongType(field);
        if (number < least || number > most)
            BadValue(field);
        return number;
    }
    std::uint8_t Kind(const Scalar& value, std::string_view field, TNodeKind one, TNodeKind other) const
    {
        const std::int64_t kind = Integer(value, field, 0, 255);
        if (kind != one && kind != other)
            BadValue(field);
        return static_cast<std::uint8_t>(kind);
    }
    std::uint64_t Unsigned(const Scalar& value, std::string_view field) const
    {
        if (value.type == Scalar::Type::Signed)
            BadValue(field);
        if (value.type != Scalar::Type::Unsigned)
            WrongType(field);
        return value.unsignedValue;
    }

    ResultTree& tree_;
    ResultFileContents& contents_;
    std::vector<Frame> frames_;
    int field_ = -1;  // FieldOfKey() of the last key
    std::uint32_t topSeen_ = 0;
    std::uint32_t filtersSeen_ = 0;
    std::uint32_t setSeen_ = 0;
    std::uint32_t entrySeen_ = 0;
    TreeNode* set_ = nullptr;
    TreeNode* entry_ = nullptr;
    std::optional<std::string> rawName_;
    std::optional<std::string> rawDir_;
    int setNumber_ = 0;
    int entryNumber_ = 0;
    int deniedLists_ = 0;
    // Of the sets read so far.
    std::int64_t duplicates_ = 0;
    std::int64_t duplicateBytes_ = 0;
    bool sizesTooLarge_ = false;
};

std::string_view ResultReader::CheckedText(std::string_view text) const
{
    // One pass over the text, which is short: most are names.
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\0')
            throw Refusal{Where() + "ein Text enthält ein NUL-Zeichen"};
        // The parser checks the UTF-8 it reads but lets an escaped lone low surrogate
        // ("\udc00") through.
        if (static_cast<unsigned char>(text[at]) >= 0x80) {
            const utf8::Sequence sequence = utf8::Decode(text.substr(at));
            if (!sequence.valid)
                throw Refusal{Where() + "ein Text enthält ein ungültiges Zeichen"};
            at += sequence.length - 1;
        }
    }
    return text;
}

std::string ResultReader::Where() const
{
    if (entry_)
        return "Gruppe " + std::to_string(setNumber_) + ", Eintrag " + std::to_string(entryNumber_) + ": ";
    if (set_)
        return "Gruppe " + std::to_string(setNumber_) + ": ";
    return {};
}

void ResultReader::Push(Frame frame)
{
    if (frames_.size() >= kMaxDepth)
        throw Refusal{"sie ist zu tief verschachtelt"};
    frames_.push_back(frame);
}

std::span<const Field> ResultReader::Fields() const
{
    switch (frames_.back()) {
    case Frame::Top:
        return kTopFields;
    case Frame::Filters:
        return kFilterFields;
    case Frame::Set:
        return kSetFields;
    case Frame::Entry:
        return kEntryFields;
    default:
        return {};
    }
}

int ResultReader::FieldOfKey(std::string_view key) const
{
    const std::span<const Field> fields = Fields();
    // The writer puts the fields in the order of the tables, so the search starts after the
    // field before.
    const auto first = static_cast<std::size_t>(field_ + 1);
    for (std::size_t step = 0; step < fields.size(); ++step) {
        const std::size_t field = (first + step) % fields.size();
        if (key == fields[field].name)
            return static_cast<int>(field);
    }
    return -1;
}

const Field& ResultReader::MarkField(int field)
{
    const auto mark = [this, field](std::uint32_t& seen, const auto& fields) -> const Field& {
        const Field& marked = fields.at(static_cast<std::size_t>(field));
        const std::uint32_t bit = 1u << field;
        if ((seen & bit) != 0)
            throw Refusal{Where() + Quoted(marked.name) + " kommt doppelt vor"};
        seen |= bit;
        return marked;
    };
    switch (frames_.back()) {
    case Frame::Top:
        return mark(topSeen_, kTopFields);
    case Frame::Filters:
        return mark(filtersSeen_, kFilterFields);
    case Frame::Set:
        return mark(setSeen_, kSetFields);
    default:
        return mark(entrySeen_, kEntryFields);
    }
}

template <const auto& kFields>
void ResultReader::Require(std::uint32_t seen) const
{
    constexpr std::uint32_t kRequired = RequiredMask(kFields);
    if ((seen & kRequired) == kRequired)
        return;
    for (const Field& field : kFields) {
        if (field.required && (seen & (1u << field.id)) == 0)
            throw Refusal{Where() + Quoted(field.name) + " fehlt"};
    }
}

bool ResultReader::Value(Scalar value)
{
    if (frames_.empty())
        throw Refusal{"sie enthält kein JSON-Objekt"};
    switch (const Frame frame = frames_.back()) {
    case Frame::Skip:
        break;
    case Frame::Roots:
        AddToList(contents_.context.roots, value, ListName(frame), true);
        break;
    case Frame::Exclude:
        AddToList(contents_.context.exclude, value, ListName(frame), false);
        break;
    case Frame::ProtectedFolders:
        AddToList(contents_.context.protectedFolders, value, ListName(frame), true);
        break;
    case Frame::Tree:
    case Frame::Entries:
        WrongType(ListName(frame));
    default: {  // a field of an object
        const int field = field_;
        if (field < 0)
            break;
        const Field& marked = MarkField(field);
        const std::string_view name = marked.name;
        if (marked.type == Type::Object || marked.type == Type::List)
            WrongType(name);
        if (frame == Frame::Top)
            TopValue(value, field, name);
        else if (frame == Frame::Set)
            SetValue(value, field, name);
        else if (frame == Frame::Entry)
            EntryValue(value, field, name);
        else  // the filters' one scalar
            contents_.context.minSize = Integer(value, name, 0, kInt64Max);
    }
    }
    return true;
}

void ResultReader::AddToList(std::vector<std::string>& list, const Scalar& value, std::string_view field,
                             bool folders)
{
    const std::string_view text = Text(value, field);
    if (list.size() == kMaxListEntries)
        throw Refusal{Quoted(field) + " hat mehr als " + std::to_string(kMaxListEntries) + " Einträge"};
    if (folders)
        CheckPath(CheckGivenFolder(text, kNativePathRules), field);
    list.emplace_back(text);
}

void ResultReader::CheckPath(PathVerdict verdict, std::string_view field) const
{
    const PathRules& rules = kNativePathRules;
    const bool isName = field == kEntryFields[kName].name;
    switch (verdict) {
    case PathVerdict::Sound:
        return;
    case PathVerdict::NotNamesAlone:
        if (isName)
            throw Refusal{Where() + Quoted(field) + " ist kein Dateiname"};
        if (field == kEntryFields[kDir].name)
            throw Refusal{Where() + Quoted(field) + " ist kein absoluter Ordner mit \"" + rules.separator +
                          "\" am Ende"};
        BadValue(field);
    case PathVerdict::NameTooLong:
        throw Refusal{Where() + Quoted(field) + (isName ? " hat" : " enthält einen Namen mit") +
                      " mehr als " + std::to_string(rules.maxNameLength) + " " + rules.unit};
    case PathVerdict::PathTooLong:
        throw Refusal{Where() + Quoted(field) + " hat mehr als " + std::to_string(rules.maxFolderLength) + " " +
                      rules.unit};
    }
}

void ResultReader::TopValue(Scalar& value, int field, std::string_view name)
{
    ScanSummary& summary = contents_.summary;
    switch (field) {
    case kFormat:
        if (Text(value, name) != kResultFormat)
            throw Refusal{std::string("\"format\" ist nicht \"") + kResultFormat + "\""};
        break;
    case kVersion:
        if (const std::int64_t version = Integer(value, name, 0, kInt64Max); version != kResultVersion)
            throw Refusal{"Version " + std::to_string(version) + " wird nicht unterstützt"};
        break;
    case kTime:
        contents_.context.time = Text(value, name);
        if (!IsIsoUtcTime(contents_.context.time))
            BadValue(name);
        break;
    case kFound:
        summary.found = static_cast<std::int32_t>(Integer(value, name, 0, kInt32Max));
        break;
    case kCandidates:
        summary.candidates = static_cast<std::int32_t>(Integer(value, name, 0, kInt32Max));
        break;
    case kProcessed:
        summary.processed = static_cast<std::int32_t>(Integer(value, name, 0, kInt32Max));
        break;
    case kElapsed:
        summary.elapsed = static_cast<std::int32_t>(Integer(value, name, 0, kInt32Max));
        break;
    case kDuplicates:
        summary.duplicates = static_cast<std::int32_t>(Integer(value, name, 0, kInt32Max));
        break;
    case kDuplicateBytes:
        summary.duplicateBytes = Integer(value, name, 0, kInt64Max);
        break;
    default:
        break;
    }
}

void ResultReader::SetValue(Scalar& value, int field, std::string_view name)
{
    switch (field) {
    case kSetKind:
        set_->Dummy = Kind(value, name, nkDupGroup, nkDeniedGroup);
        break;
    case kSetName:
        set_->data.Name = tree_.KeepName(Text(value, name));
        break;
    case kSetSize:
        set_->data.Size = Integer(value, name, -1, kInt64Max);
        break;
    default:
        break;
    }
}

void ResultReader::EntryValue(Scalar& value, int field, std::string_view name)
{
    switch (field) {
    case kKind:
        entry_->Dummy = Kind(value, name, nkDuplicate, nkDenied);
        break;
    case kName:
        entry_->data.Name = tree_.KeepName(Text(value, name));
        break;
    case kDir:
        entry_->data.Dir = tree_.Folder(Text(value, name));
        break;
    case kExt:
        Text(value, name);  // made again from the name, which may have come as its bytes
        break;
    case kSize:
        entry_->data.Size = Integer(value, name, 0, kInt64Max);
        break;
    case kDevice:
        entry_->identity.device = Unsigned(value, name);
        break;
    case kInode:
        entry_->identity.inode = Unsigned(value, name);
        break;
    case kMtimeNs:
        entry_->identity.times.modifiedNs = Integer(value, name, kInt64Min, kInt64Max);
        break;
    case kCtimeNs:
        entry_->identity.times.changedNs = Integer(value, name, kInt64Min, kInt64Max);
        entry_->identity.times.known |= platform::FileTimes::kChanged;
        break;
    case kBtimeNs:
        entry_->identity.times.bornNs = Integer(value, name, kInt64Min, kInt64Max);
        entry_->identity.times.known |= platform::FileTimes::kBorn;
        break;
    case kProtected:
        // The protection is the folders' own, applied anew to every result.
        if (value.type != Scalar::Type::Boolean)
            WrongType(name);
        break;
    case kNameBytes:
        rawName_ = BytesFromHex(Text(value, name));
        if (!rawName_)
            BadValue(name);
        break;
    case kDirBytes:
        rawDir_ = BytesFromHex(Text(value, name));
        if (!rawDir_)
            BadValue(name);
        break;
    default:
        break;
    }
}

bool ResultReader::StartObject()
{
    if (frames_.empty()) {
        Push(Frame::Top);
        return true;
    }
    const int field = field_;
    switch (frames_.back()) {
    case Frame::Skip:
        Push(Frame::Skip);
        break;
    case Frame::Tree:
        BeginSet();
        break;
    case Frame::Entries:
        BeginEntry();
        break;
    case Frame::Roots:
    case Frame::Exclude:
    case Frame::ProtectedFolders:
        WrongType(ListName(frames_.back()));
    default:  // a field of an object
        if (field < 0) {
            Push(Frame::Skip);
        } else if (Fields()[field].type == Type::Object) {
            MarkField(field);
            Push(FrameOf(frames_.back(), field));
        } else {
            WrongType(Fields()[field].name);
        }
    }
    return true;
}

bool ResultReader::StartArray()
{
    if (frames_.empty())
        throw Refusal{"sie enthält kein JSON-Objekt"};
    const int field = field_;
    const Frame frame = frames_.back();
    const std::span<const Field> fields = Fields();
    if (frame == Frame::Skip || (!fields.empty() && field < 0)) {
        Push(Frame::Skip);
    } else if (fields.empty()) {  // a list inside a list
        WrongType(ListName(frame));
    } else if (fields[field].type == Type::List) {
        MarkField(field);
        Push(FrameOf(frame, field));
    } else {
        WrongType(fields[field].name);
    }
    return true;
}

bool ResultReader::EndObject(rapidjson::SizeType)
{
    const Frame frame = frames_.back();
    frames_.pop_back();
    switch (frame) {
    case Frame::Set:
        FinishSet();
        break;
    case Frame::Entry:
        FinishEntry();
        break;
    case Frame::Filters:
        Require<kFilterFields>(filtersSeen_);
        break;
    case Frame::Top:
        FinishDocument();
        break;
    default:
        break;
    }
    return true;
}

void ResultReader::BeginSet()
{
    Push(Frame::Set);
    ++setNumber_;
    entryNumber_ = 0;
    setSeen_ = 0;
    set_ = tree_.AddChild(nullptr);
    set_->Expanded = true;
}

void ResultReader::FinishSet()
{
    Require<kSetFields>(setSeen_);
    const bool denied = set_->Dummy == nkDeniedGroup;
    if (set_->data.Name != (denied ? kDeniedHeaderName : ""))
        BadValue(kSetFields[kSetName].name);
    if (denied ? set_->data.Size != -1 : set_->data.Size < 0)
        BadValue(kSetFields[kSetSize].name);
    if (denied && ++deniedLists_ > 1)
        throw Refusal{std::string("mehr als eine Liste \"") + kDeniedHeaderName + "\""};
    if (!denied && set_->ChildCount == 0)
        throw Refusal{Where() + "die Gruppe hat keine Einträge"};
    int number = 0;
    for (const TreeNode* entry = set_->firstChild; entry; entry = entry->nextSibling) {
        ++number;
        std::optional<EntryField> mismatch;
        if (entry->Dummy != (denied ? nkDenied : nkDuplicate))
            mismatch = kKind;
        else if (!denied && entry->data.Size != set_->data.Size)
            mismatch = kSize;
        if (mismatch)
            throw Refusal{"Gruppe " + std::to_string(setNumber_) + ", Eintrag " + std::to_string(number) +
                          ": " + Quoted(kEntryFields[*mismatch].name) + " passt nicht zur Gruppe"};
        if (denied)
            continue;
        ++duplicates_;
        // Every later sum of the sizes must fit as well.
        sizesTooLarge_ = sizesTooLarge_ || entry->data.Size > kInt64Max - duplicateBytes_;
        if (!sizesTooLarge_)
            duplicateBytes_ += entry->data.Size;
    }
    set_ = nullptr;
}

void ResultReader::BeginEntry()
{
    Push(Frame::Entry);
    ++entryNumber_;
    entrySeen_ = 0;
    rawName_.reset();
    rawDir_.reset();
    entry_ = tree_.AddChild(set_);
    entry_->Expanded = true;
}

void ResultReader::FinishEntry()
{
    Require<kEntryFields>(entrySeen_);
    Fi& data = entry_->data;
    if (rawName_)
        data.Name = tree_.KeepName(*rawName_);
    if (rawDir_)
        data.Dir = tree_.Folder(*rawDir_);
    CheckPath(CheckFileName(data.Name, kNativePathRules), kEntryFields[kName].name);
    CheckPath(CheckRecordedFolder(data.Dir, kNativePathRules), kEntryFields[kDir].name);
    data.Name.TakeExtension();
    // The modification time comes from the same look at the file as the change time; a file
    // written before the change time was recorded wrote 0 where it had no modification time.
    platform::FileTimes& times = entry_->identity.times;
    if ((entrySeen_ & (1u << kCtimeNs)) != 0 || times.modifiedNs != 0)
        times.known |= platform::FileTimes::kModified;
    if (entry_->Dummy == nkDuplicate)
        entry_->CheckType = ctCheckBox;
    entry_ = nullptr;
}

void ResultReader::FinishDocument()
{
    Require<kTopFields>(topSeen_);
    if (sizesTooLarge_)
        throw Refusal{"die Größen zusammen sind zu groß"};
    if (duplicates_ != contents_.summary.duplicates)
        throw Refusal{"\"duplicates\" passt nicht zu den Gruppen"};
    if (duplicateBytes_ != contents_.summary.duplicateBytes)
        throw Refusal{"\"duplicateBytes\" passt nicht zu den Gruppen"};
}

}  // namespace

ResultFileContents ParseResultFile(std::string text, std::string_view fileName, ResultTree& tree)
{
    tree.Clear();
    ResultFileContents contents;
    try {
        if (text.empty())
            throw Refusal{"sie ist leer"};
        ResultReader reader(tree, contents);
        rapidjson::InsituStringStream stream(text.data());
        // In place, so that a text is decoded where it stands and not copied aside first;
        // iterative, so that no nesting can exhaust the stack before the depth limit.
        constexpr unsigned kFlags = rapidjson::kParseInsituFlag | rapidjson::kParseIterativeFlag |
                                    rapidjson::kParseValidateEncodingFlag;
        const rapidjson::ParseResult parsed = rapidjson::Reader().Parse<kFlags>(stream, reader);
        if (parsed.IsError() && parsed.Offset() >= text.size())
            throw Refusal{"sie endet mitten im Dokument"};
        // The stream shows a NUL byte as its end: a document that seems to end there is
        // refused as well.
        const std::size_t stop = parsed.IsError() ? parsed.Offset() : stream.Tell();
        if (stop < text.size())
            throw Refusal{"kein gültiges JSON an Byte " + std::to_string(stop + 1)};
    } catch (const Refusal& refusal) {
        throw InvalidResultFile(Message(fileName, refusal.reason));
    }
    return contents;
}

ResultFileContents ReadResultFile(const std::string& path, ResultTree& tree)
{
    const std::string_view name = platform::SplitPath(path).name;
    const std::filesystem::path file(path);
    std::error_code error;
    // Not a device or a pipe, which could be read without end.
    const bool regular = std::filesystem::is_regular_file(file, error);
    const std::uintmax_t size = regular ? std::filesystem::file_size(file, error) : 0;
    if (!regular || error)
        throw InvalidResultFile(Message(name, "sie lässt sich nicht lesen"));
    if (size > kMaxResultFileBytes)
        throw InvalidResultFile(Message(name, "sie ist größer als 1 GB"));
    std::ifstream stream(file, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    stream.read(text.data(), static_cast<std::streamsize>(size));
    if (stream.bad() || !stream.is_open())
        throw InvalidResultFile(Message(name, "sie lässt sich nicht lesen"));
    text.resize(static_cast<std::size_t>(stream.gcount()));
    return ParseResultFile(std::move(text), name, tree);
}

}  // namespace zwirnel
