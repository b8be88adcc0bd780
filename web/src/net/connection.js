// The game's WebSocket: connects to /ws on the page's own server, hands text and binary frames
// on, reports its state, and reconnects after a drop (not after another page took over).
export class Connection {
  constructor({ onMessage, onBinary, onState }) {
    this.onMessage = onMessage;
    this.onBinary = onBinary;
    this.onState = onState;
    this.socket = null;
    this.retry = 0;
    this.stopped = false;
  }

  url() {
    const scheme = location.protocol === 'https:' ? 'wss:' : 'ws:';
    return `${scheme}//${location.host}/ws`;
  }

  open() {
    this.stopped = false;
    const ws = new WebSocket(this.url());
    ws.binaryType = 'arraybuffer';
    this.socket = ws;
    this.onState('connecting');
    ws.onopen = () => { this.retry = 0; this.onState('open'); };
    ws.onmessage = (e) => {
      if (typeof e.data === 'string') {
        let msg;
        try { msg = JSON.parse(e.data); } catch { return; }
        this.onMessage(msg);
      } else {
        this.onBinary(e.data);
      }
    };
    ws.onclose = (e) => {
      if (this.socket !== ws) return;
      this.socket = null;
      if (e.code === 4000) { this.stopped = true; this.onState('takenOver', e); return; }
      this.onState('lost', e);
      if (this.stopped) return;
      const wait = Math.min(5000, 500 * 2 ** this.retry++);
      this.timer = setTimeout(() => this.open(), wait);
    };
  }

  send(msg) {
    if (this.socket?.readyState === WebSocket.OPEN) this.socket.send(JSON.stringify(msg));
  }

  close() {
    this.stopped = true;
    clearTimeout(this.timer);
    this.socket?.close();
  }
}
