// Puts actions into the renderer's table, and takes them out again for the next establish.
#pragma once

#include "core/frame_actions.h"

#include <array>
#include <type_traits>

namespace zbuffer {

class Slot_Binder {
public:
    using Table = std::array<Renderer_Action, slot::count>;

    // The entries name `renderer` as their object.
    Slot_Binder(Table& table, Software_Z_Buffer* renderer) : table_(table), renderer_(renderer) {}

    template <auto action, typename... Arguments>
    void bind(slot::Drawing<Arguments...> slot) {
        bind(slot, enter<action, Arguments...>);
    }

    template <typename Slot>
    void bind(Slot slot, typename Slot::Function* function) {
        Renderer_Action& entry = table_[slot.number];
        bindings_[slot.number].displaced = entry;
        bindings_[slot.number].ours = entry = slot.action(renderer_, function);
    }

    // Each bound slot gets back what it held before, unless the host has put something else there.
    void unbind_all() {
        for (std::size_t number = 0; number < bindings_.size(); ++number) {
            const Binding binding = std::exchange(bindings_[number], {});
            Renderer_Action& entry = table_[number];
            if (binding.ours.enabled && entry.function == binding.ours.function &&
                entry.object == binding.ours.object)
                entry = binding.displaced;
        }
    }

private:
    // What the host calls: it gathers the slot's own arguments into the action's request.
    template <auto action, typename... Arguments>
    static void enter(const KT_Renderer_Data* object, const KT_Rendition* rendition,
                      Arguments... arguments) {
        auto& renderer =
            const_cast<Software_Z_Buffer&>(static_cast<const Software_Z_Buffer&>(*object));
        if constexpr (!needs_rendition(action)) {
            action(renderer, {arguments...});
        } else if (rendition && *rendition) {
            if constexpr (sizeof...(arguments) == 0)
                action(renderer, *rendition);
            else
                action(renderer, *rendition, {arguments...});
        }
    }

    // The read-backs and the depth image have no use for one, and so may do without.
    template <typename Request>
    static constexpr bool needs_rendition(void (*)(Software_Z_Buffer&, const Request&)) {
        return std::is_same_v<Request, KT_Rendition>;
    }
    template <typename... Any>
    static constexpr bool needs_rendition(void (*)(Any...)) {
        return true;
    }

    struct Binding {
        Renderer_Action ours, displaced;
    };

    Table& table_;
    Software_Z_Buffer* renderer_;
    std::array<Binding, slot::count> bindings_{};
};

} // namespace zbuffer
