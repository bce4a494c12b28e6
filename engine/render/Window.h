#pragma once
#include <string>
#include <vector>

namespace engine {

// The game's one window with an OpenGL 3.3 core context. Headless runs never open one.
class Window {
public:
    enum class EventType { Quit, FocusLost, FocusGained, Minimized, Restored, Resized };
    struct Event {
        EventType type;
        int width = 0; // drawable size, for Resized
        int height = 0;
    };
    // Told about every event of PollEvents. `raw` points at the platform's own event record, for
    // the input and interface layers inside the engine; treat it as opaque anywhere else.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void OnRawEvent(const void* /*raw*/) {}
        virtual void OnWindowEvent(const Event& /*event*/) {}
    };

    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window and makes its context current; logs an error and returns false on failure.
    bool Open(const std::string& title, int width, int height, bool vsync = true);
    void Close();
    bool IsOpen() const { return window_ != nullptr; }

    void SetTitle(const std::string& title);
    // False when the driver refuses the setting.
    bool SetVSync(bool on);
    // Drawable size in pixels (also in Screen).
    int Width() const;
    int Height() const;

    // Drains the event queue: raw events and window events go to every listener, in order.
    void PollEvents();
    // The user closed the window since it opened.
    bool QuitRequested() const { return quitRequested_; }
    void Swap();

    void AddListener(Listener* listener);
    void RemoveListener(Listener* listener);

    // The platform's window and context, for the interface layer's backend.
    void* NativeWindow() const { return window_; }
    void* NativeContext() const { return context_; }
    // The window that is open now, if any.
    static Window* Current() { return current_; }

private:
    void Dispatch(const Event& event);
    void RequestQuit();

    void* window_ = nullptr;
    void* context_ = nullptr;
    bool quitRequested_ = false;
    std::vector<Listener*> listeners_;
    static inline Window* current_ = nullptr;
};

} // namespace engine
