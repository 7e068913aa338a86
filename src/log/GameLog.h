/*
 * Joins values of mixed types into one line and passes it to LogStream while `enabled` is set.
 * Print and Error differ just in the log type: both use Line, which calls Piece for its arguments
 * in order, and Piece relies on GetList for vectors and Text for single values.
 */
#pragma once
// Tagged logger every subsystem uses: GameLog::Print(GameLog::DATA(), "File not found")
// emits "[DATA] File not found " (each value followed by one space).

#include <cstddef>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/LogStream.h"

namespace korvel {

class GameLog {
public:
    // Master switch; off unless the app's configuration turns it on.
    static bool enabled;

    // Tags are ordinary first arguments; Piece adds the space after them.
    static std::string LOADING() { return "[LOADING]"; }
    static std::string GAME() { return "[GAME]"; }
    static std::string DATA() { return "[DATA]"; }
    static std::string CLOUD() { return "[CLOUD]"; }
    static std::string SERVICES() { return "[SERVICES]"; }
    static std::string LOC() { return "[LOC]"; }
    static std::string UI() { return "[UI]"; }
    static std::string SCENE() { return "[SCENE]"; }
    static std::string ADS() { return "[ADS]"; }

    template <class... Values> static void Print(const Values&... values) {
        // Skips the formatting, but the caller's arguments have been evaluated by then, so costly
        // ones are still paid for.
        if (!enabled) return;
        LogStream::Write(LogType::Log, Line(values...));
    }

    template <class... Values> static void Error(const Values&... values) {
        if (!enabled) return;
        LogStream::Write(LogType::Error, Line(values...));
    }

    // "a b c " for a list; "null" for none.
    template <class T> static std::string GetList(const std::vector<T>* list) {
        // Null and empty differ: a null pointer gives "null", an empty list gives "".
        if (!list) return "null";
        std::string out;
        for (const auto& item : *list) out += Text(item) + " ";
        return out;
    }
    template <class T> static std::string GetList(const std::vector<T>& list) { return GetList(&list); }

    // The comma fold runs left to right, so Line("a", 3, true) gives "a 3 True ". It ignores
    // `enabled`.
    template <class... Values> static std::string Line(const Values&... values) {
        std::string out;
        ((out += Piece(values)), ...);
        return out;
    }

private:
    template <class T> static std::string Piece(const T& value) {
        // GetList already ends its items with a space, so none is added here.
        if constexpr (IsVector<T>::value) return GetList(value);
        else return Text(value) + " ";
    }

    template <class T> struct IsVector : std::false_type {};
    template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};

    static std::string Text(std::nullptr_t) { return "null"; }
    // The null test is needed because building a std::string from a null pointer is undefined.
    static std::string Text(const char* s) { return s ? std::string(s) : "null"; }
    static std::string Text(const std::string& s) { return s; }
    static std::string Text(std::string_view s) { return std::string(s); }
    static std::string Text(bool b) { return b ? "True" : "False"; }
    // Unwraps and picks an overload again, so an optional holding true gives "True".
    template <class T> static std::string Text(const std::optional<T>& v) { return v ? Text(*v) : "null"; }
    // Takes types the overloads above do not fit exactly; they need an operator<<. An int matches
    // here better than Text(bool), so 7 gives "7" and not "True".
    template <class T> static std::string Text(const T& value) {
        std::ostringstream s;
        s << value;
        return s.str();
    }
};

} // namespace korvel
