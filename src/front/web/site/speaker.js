// The PC's speaker through Web Audio: each tone a square wave. The audio
// context is made at the first key (browsers let a page sound only after
// the user has done something) and suspended while nothing sounds, so that
// a quiet tab renders no audio.

const VOLUME = 0.08;
// How far sound may lag behind the program before what lags is cut off.
const MOST_BEHIND = 0.5;

export class Speaker {
  constructor() {
    this.audio = null;
    this.end = 0;  // when what is scheduled has sounded (audio time)
    this.sounding = [];
    this.quiet = null;
  }

  start() {
    if (this.audio || !window.AudioContext) return;
    this.audio = new AudioContext();
    this.volume = this.audio.createGain();
    this.volume.gain.value = VOLUME;
    this.volume.connect(this.audio.destination);
    this.audio.suspend();
  }

  // Tones as [hertz, seconds, hertz, seconds, ...]; hertz 0 is a rest.
  play(pairs) {
    const audio = this.audio;
    if (!audio) return;
    audio.resume();
    const now = audio.currentTime;
    if (this.end - now > MOST_BEHIND) {
      for (const o of this.sounding) o.stop();
      this.end = now;
    }
    this.sounding = this.sounding.filter((o) => o.endsAt > now);
    let t = Math.max(now, this.end);
    for (let i = 0; i + 1 < pairs.length; i += 2) {
      const [hertz, seconds] = [pairs[i], pairs[i + 1]];
      if (hertz > 0 && hertz < audio.sampleRate / 2) {
        const o = audio.createOscillator();
        o.type = 'square';
        o.frequency.value = hertz;
        o.connect(this.volume);
        o.start(t);
        o.stop(t + seconds);
        o.endsAt = t + seconds;
        this.sounding.push(o);
      }
      t += seconds;
    }
    this.end = t;
    clearTimeout(this.quiet);
    this.quiet = setTimeout(() => audio.suspend(), (this.end - now) * 1000 + 200);
  }
}
