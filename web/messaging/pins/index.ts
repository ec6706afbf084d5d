export { togglePin } from './pinActions';
export { PinsPanel } from './PinsPanel';
export { closePinsPanel, togglePinsPanel } from './pinsPanelStore';
