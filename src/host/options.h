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
    KT_Option(KT_String option_name, KT_Option_Enum::Scope option_scope, bool initial);
    KT_Option(KT_String option_name, KT_Option_Enum::Scope option_scope, int initial);
    KT_Option(KT_String option_name, KT_Option_Enum::Scope option_scope, int red, int green,
              int blue);
    KT_Option(KT_String option_name, KT_Option_Enum::Scope option_scope, void* initial);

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

class KORVEL_API KT_Renderer_Options {
public:
    KT_Renderer_Options();

    int buffer_depth() const; // below 1: no depth buffer
    int color_system() const;
    bool alpha_blending() const;
    bool local_coordinates() const; // device coordinates start at the window, whatever its origin
    KT_Int_XY window_origin() const;
    KT_Int_XY window_size() const;
    const KT_Palette& palette() const;

    void set_buffer_depth(int depth);
    void set_backing_store(bool on);
    void set_supports_complex_clip(bool on);

    // The application's side, which no renderer calls.
    void set_color_system(int system);
    void set_alpha_blending(bool on);
    void set_local_coordinates(bool on);
    void set_window_origin(KT_Int_XY origin);
    void set_window_size(KT_Int_XY size);
    void set_palette(KT_Holder<KT_Palette> colors); // not empty
    bool backing_store() const;
    bool supports_complex_clip() const;

private:
    int buffer_depth_ = 0, color_system_ = KT_DIRECT_RGB;
    bool alpha_blending_ = false, local_coordinates_ = false;
    bool backing_store_ = false, supports_complex_clip_ = false;
    KT_Int_XY window_origin_{}, window_size_{};
    KT_Holder<KT_Palette> palette_;
};
