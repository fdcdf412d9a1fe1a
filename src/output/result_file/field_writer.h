#pragma once

#include "output/result_file/result_fields.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <string>
#include <string_view>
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

    // The document written.
    std::string Document() const { return {buffer_.GetString(), buffer_.GetSize()}; }

private:
    template <auto kField, result_fields::Type kType>
    void Key()
    {
        constexpr result_fields::Field field = result_fields::FieldsOf(kField)[kField];
        static_assert(field.type == kType, "the table gives the field another type");
        json_.Key(field.name.data(), static_cast<rapidjson::SizeType>(field.name.size()));
    }
    void String(std::string_view text);

    rapidjson::StringBuffer buffer_;
    rapidjson::Writer<rapidjson::StringBuffer> json_{buffer_};
    std::string quoted_;  // the last text, kept for its room
};

}  // namespace zwirnel
