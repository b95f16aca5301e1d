#pragma once

// Gives the haptics device a motor: the rumble of the first game controller SDL finds that has
// one. Without such a controller the device keeps only its record. Call once at start; the
// returned object closes the controller when it goes.
class ControllerRumble {
  public:
    ControllerRumble();
    ~ControllerRumble();
    ControllerRumble(const ControllerRumble&) = delete;
    ControllerRumble& operator=(const ControllerRumble&) = delete;

    bool Found() const { return controller_ != nullptr; }

  private:
    void* controller_ = nullptr;  // SDL_GameController
    bool initialised_ = false;
};
