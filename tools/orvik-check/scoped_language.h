#pragma once
// Language decides which description pages the viewer's path code names; the checker looks at
// both languages in turn and puts the viewer's setting back afterwards.

#include "core/support_unit.h"

#include <cstdint>

class ScopedLanguage {
  public:
    explicit ScopedLanguage(std::uint8_t language) : m_saved(Language) { Language = language; }
    ~ScopedLanguage() { Language = m_saved; }
    ScopedLanguage(const ScopedLanguage &) = delete;
    ScopedLanguage &operator=(const ScopedLanguage &) = delete;

  private:
    std::uint8_t m_saved;
};
