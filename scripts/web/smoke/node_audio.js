// Node has no Web Audio: a silent stand-in lets SDL's browser audio backend open a device.
// (Plain ES2015: emcc's minifier reads this file too.)
if (typeof AudioContext === 'undefined') {
  globalThis.AudioContext = function() {
    this.sampleRate = 44100;
    this.state = 'running';
    this.destination = {};
    this.createScriptProcessor = function() { return { connect: function() {}, disconnect: function() {} }; };
    this.resume = function() { return Promise.resolve(); };
    this.close = function() { return Promise.resolve(); };
  };
  // Where SDL listens for the gesture that resumes a suspended context, and looks for a microphone.
  if (typeof document === 'undefined') {
    globalThis.document = { getElementById: function() { return null; }, addEventListener: function() {} };
  }
  if (typeof navigator === 'undefined') globalThis.navigator = {};
}
