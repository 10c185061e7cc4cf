#pragma once

namespace fractonix::ui {

//! Program-wide run state, owned by the main window and alive until it closes.
struct RunState {
    int runcounter = 0;                //!< completed runs since start-up
    bool Out_of_Range_Status = false;  //!< whether the recommended reflux range is unavailable
};

} // namespace fractonix::ui
