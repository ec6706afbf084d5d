// The entry views use; it brings the renderer's stylesheet along. Benchmarks and other pure
// callers import ./MessageRenderer directly so that no stylesheet is involved.
import '../../assets/styles/message-text.css';

export * from './MessageRenderer';
export { type RenderOptions } from './MessageRenderer';
