#pragma once
// Asset-loader bindings of the audio types. A clip document holds its recipe:
//   {"settings": "AudioClip", "values": {"recipe": {"tones": [{"frequency": 523.3, "seconds": 0.12,
//    "wave": "Square", "envelope": {"attack": 0.01, ...}, "start": 0}], "gain": 0.8}}}
namespace Audio {

// Registers AudioClip, AudioSource and the recipe structs with Engine::TypeRegistry::Global(); later
// calls do nothing.
void RegisterTypes();

}  // namespace Audio
