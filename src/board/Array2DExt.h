#pragma once
// Visiting orders over two-dimensional arrays. Every board walk is row-major (transpose true);
// the element is read at the moment of its visit, so a walk sees changes made by its own action.

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include "board/Array2D.h"

namespace korvel {

class Array2DExt {
public:
    template <class T> using CellAction = std::function<void(Coords, T&)>;
    template <class T> using ElementAction = std::function<void(T&)>;
    template <class T> using Predicate = std::function<bool(const T&)>;

    // transpose true: rows from 0, columns from 0 within a row. transpose false: columns from 0,
    // rows from 0 within a column. checkIsNull skips absent elements (null pointers, empty
    // optionals). An absent array or action does nothing.
    template <class T>
    static void ForEach2D(Array2D<T>* array, const CellAction<T>& action, bool checkIsNull, bool transpose) {
        if (!array || !action) return;
        int outer = transpose ? array->Rows() : array->Columns();
        int inner = transpose ? array->Columns() : array->Rows();
        for (int a = 0; a < outer; ++a) {
            for (int b = 0; b < inner; ++b) {
                Coords c = transpose ? Coords{a, b} : Coords{b, a};
                // An action that shrinks the array must not send the walk past its end.
                if (!array->Contains(c.row, c.col)) continue;
                T& element = array->At(c);
                if (checkIsNull && IsAbsent(element)) continue;
                action(c, element);
            }
        }
    }

    template <class T>
    static void ForEach2D(Array2D<T>* array, const ElementAction<T>& action, bool checkIsNull,
                          bool transpose) {
        if (!action) return;
        ForEach2D<T>(array, CellAction<T>([&action](Coords, T& element) { action(element); }), checkIsNull,
                     transpose);
    }

    // The first element in row-major order for which the predicate holds.
    template <class T>
    static std::optional<Coords> Find2D(const Array2D<T>* array, const Predicate<T>& predicate) {
        if (!array || !predicate) return std::nullopt;
        for (int r = 0; r < array->Rows(); ++r)
            for (int c = 0; c < array->Columns(); ++c)
                if (predicate(array->At(r, c))) return Coords{r, c};
        return std::nullopt;
    }

    template <class T> static bool IsAbsent(const T& element) {
        if constexpr (std::is_pointer_v<T>)
            return element == nullptr;
        else if constexpr (std::is_constructible_v<bool, T> && requires { element == nullptr; })
            return element == nullptr;
        else if constexpr (requires { element.has_value(); })
            return !element.has_value();
        else
            return false;
    }
};

} // namespace korvel
