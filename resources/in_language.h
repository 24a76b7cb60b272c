#pragma once

#include "platform/translation.h"

#include <map>
#include <string>
#include <utility>

// `english` with its texts in the current language (`translate` puts them in), made once
// per language and kept for the program's run: the platform may hold on to the texts.
template <class Resource, class Translate>
const Resource* inCurrentLanguage(const Resource& english, Translate translate)
{
    if (currentLanguage() == "en") return &english;
    static std::map<std::pair<std::string, const Resource*>, Resource> translated;
    const auto key = std::pair(currentLanguage(), &english);
    auto it = translated.find(key);
    if (it == translated.end()) {
        Resource resource = english;
        translate(resource);
        it = translated.emplace(key, std::move(resource)).first;
    }
    return &it->second;
}
