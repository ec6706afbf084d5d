import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import '../assets/styles/app.css';
import { closeCurrentWindow } from '../core/host';
import { whatsNewPageParams } from '../core/updates';
import { WhatsNewView } from '../core/updates';

// The what's-new window's own entry: the notes come in the address, so it needs nothing else.

const { version, notes, theme } = whatsNewPageParams(location.search);
// Before the first paint, so the window never flashes the other theme.
if (theme !== null) document.documentElement.setAttribute('data-theme', theme);

function close(): void {
  closeCurrentWindow().catch(() => window.close());
}

const container = document.getElementById('root');
if (!container) throw new Error('The entry document has no #root element');
createRoot(container).render(
  <StrictMode>
    <WhatsNewView version={version} notes={notes} standalone onClose={close} />
  </StrictMode>,
);
