#pragma once

#include "output/result_file/result_fields.h"

#include <rapidjson/writer.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zwirnel {

// Writes a result file as compact JSON, each field under the name of its table and as the
// type the table gives it, so that the reader finds what the writer wrote.
class FieldWriter {
public:
    void StartObject() { json_.StartObject(); }
    void EndObject() { json_.EndObject(); }
    void EndList() { json_.EndArray(); }

    template <auto kField>
    void StartObject()
    {
        Key<kField, result_fields::Type::Object>();
        json_.StartObject();
    }
    template <auto kField>
    void StartList()
    {
        Key<kField, result_fields::Type::List>();
        json_.StartArray();
    }
    template <auto kField>
    void Text(std::string_view text)
    {
        Key<kField, result_fields::Type::Text>();
        String(text);
    }
    template <auto kField>
    void TextList(const std::vector<std::string>& texts)
    {
        StartList<kField>();
        for (const std::string& text : texts)
            String(text);
        EndList();
    }
    template <auto kField>
    void Integer(std::int64_t value)
    {
        Key<kField, result_fields::Type::Integer>();
        json_.Int64(value);
    }
    template <auto kField>
    void Unsigned(std::uint64_t value)
    {
        Key<kField, result_fields::Type::Unsigned>();
        json_.Uint64(value);
    }
    template <auto kField>
    void Boolean(bool value)
    {
        Key<kField, result_fields::Type::Boolean>();
        json_.Bool(value);
    }

    // The document written, which the writer then no longer holds.
    std::string TakeDocument() { return std::move(document_.text); }

private:
    template <auto kField, result_fields::Type kType>
    void Key()
    {
        constexpr result_fields::Field field = result_fields::FieldsOf(kField)[kField];
        static_assert(field.type == kType, "the table gives the field another type");
        json_.Key(field.name.data(), static_cast<rapidjson::SizeType>(field.name.size()));
    }
    void String(std::string_view text);

    // RapidJSON's output stream, straight into the text handed back: its own string buffer
    // would hold a large result a second time while the text is copied out of it.
    struct TextStream {
        using Ch = char;
        void Put(char c) { text += c; }
        void Flush() {}
        std::string text;
    };

    TextStream document_;
    rapidjson::Writer<TextStream> json_{document_};
    std::string quoted_;  // the last text, kept for its room
};

}  // namespace zwirnel
