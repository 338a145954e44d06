#pragma once
/// The namespace-qualified name of a type, with dots between the parts ("vesk.ClickAudio"), as scene objects and
/// logs show it.

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace vesk::base {

template <class T>
std::string qualifiedTypeName() {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> raw(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                    &std::free);
    std::string name = status == 0 && raw ? raw.get() : typeid(T).name();
    for (std::size_t at; (at = name.find("::")) != std::string::npos;) name.replace(at, 2, ".");
    return name;
}

template <class T>
std::string shortTypeName() {
    auto full = qualifiedTypeName<T>();
    auto dot = full.rfind('.');
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

}  // namespace vesk::base
