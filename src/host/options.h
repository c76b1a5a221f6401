// A renderer's named options, and the options that every renderer has.
#pragma once

#include "host/palette.h"

#include <list>
#include <string>

using KT_String = std::string;

namespace KT_Option_Enum {
enum class Scope : int { renderer = 0, shared = 1 };
}

class KORVEL_API Option_Value_Data : public KT_Counted {
public:
    // The stored bool, int, KT_Int_RGB or pointer. A stored pointer owns nothing.
    void* datum = nullptr;
};

class KORVEL_API KT_Option_Value : public KT_Holder<Option_Value_Data> {
public:
    explicit KT_Option_Value(bool value);
    explicit KT_Option_Value(int value);
    explicit KT_Option_Value(const KT_Int_RGB& value);
    explicit KT_Option_Value(void* value);
};

class KORVEL_API KT_Option {
public:
    KT_Option(KT_String option_name, KT_Option_Enum::Scope option_scope, KT_Option_Value initial);

    void set(const KT_Option_Value& new_value);

    KT_String name;
    KT_Option_Enum::Scope scope;
    KT_Option_Value value;
};

// Owns its options; a pointer to one stays good for as long as the table lives.
class KORVEL_API KT_Option_Table {
public:
    // Stores a copy, in place of any option of the same name.
    KT_Option* add(const KT_Option& option);
    KT_Option* find(const KT_String& name);

    std::list<KT_Option> options; // in the order of their first `add`
};

// The colour system of 32-bit pixels; every other value means palette indices.
inline constexpr int KT_DIRECT_RGB = 1;

struct KT_Renderer_Options {
    int buffer_depth = 0; // below 1: no depth buffer
    int color_system = KT_DIRECT_RGB;
    bool alpha_blending = false;
    bool local_coordinates = false; // device coordinates start at the window, whatever its origin
    KT_Int_XY window_origin{};
    KT_Int_XY window_size{};
    KT_Holder<KT_Palette> palette; // never empty
    bool backing_store = false;
    bool supports_complex_clip = false;
};
