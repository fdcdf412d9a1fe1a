#pragma once

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>
#include <string_view>

// JSON in the tests, read and written with RapidJSON as the program does.
namespace zwirnel::test {

using JsonValue = rapidjson::Value;

// `text` parsed; text that is no JSON fails the test and gives null.
inline rapidjson::Document ParsedJson(std::string_view text)
{
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    if (document.HasParseError()) {
        ADD_FAILURE() << "no JSON: " << text;
        document.SetNull();
    }
    return document;
}

inline std::string JsonText(const JsonValue& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return {buffer.GetString(), buffer.GetSize()};
}

// `text` as a JSON string.
inline std::string JsonString(std::string_view text)
{
    return JsonText(JsonValue(rapidjson::StringRef(text.data(), text.size())));
}

inline std::string Text(const JsonValue& value)
{
    return {value.GetString(), value.GetStringLength()};
}

// The JSON `json` as a value that can go into `document`.
inline JsonValue Parsed(rapidjson::Document& document, std::string_view json)
{
    return JsonValue(ParsedJson(json), document.GetAllocator());
}

// Puts the JSON `json` into `object` of `document` under `key`: in place of the value there,
// or after the other members.
inline void Set(rapidjson::Document& document, JsonValue& object, std::string_view key, std::string_view json)
{
    JsonValue value = Parsed(document, json);
    const JsonValue name(rapidjson::StringRef(key.data(), key.size()));
    if (const auto member = object.FindMember(name); member != object.MemberEnd())
        member->value = value;
    else
        object.AddMember(JsonValue(name, document.GetAllocator()), value, document.GetAllocator());
}

// True when `actual` is the JSON `expected`, members in any order; shows both where not.
// RapidJSON's own == between a value and a bool or a number calls itself without end under
// C++20, which also tries the operands the other way round.
inline testing::AssertionResult SameJson(const JsonValue& actual, std::string_view expected)
{
    const rapidjson::Document wanted = ParsedJson(expected);
    if (actual == wanted)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << JsonText(actual) << "\nis not\n" << expected;
}

}  // namespace zwirnel::test
