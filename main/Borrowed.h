#pragma once
// A scope that borrows shared texts of the current transfer (Link, FileName,
// LocalFileName) for other work: it keeps their values when it begins and
// puts them back when it ends, on every path out of it.

#include <QString>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace KELPA {

class Borrowed final {
public:
    // const Borrowed borrowed{Link, FileName};
    Borrowed(std::initializer_list<std::reference_wrapper<QString>> texts)
    {
        for (QString& text : texts)
            kept_.emplace_back(&text, text);
    }
    ~Borrowed()
    {
        for (auto& [text, value] : kept_)
            *text = std::move(value);
    }
    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;

private:
    std::vector<std::pair<QString*, QString>> kept_;
};

} // namespace KELPA
