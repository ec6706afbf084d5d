import { fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { ModalBackdrop } from './ModalBackdrop';

function Dialog({ onClose, autoFocusName = false }: { onClose(): void; autoFocusName?: boolean }) {
  return (
    <ModalBackdrop onClose={onClose}>
      <section role="dialog" aria-label="Диалог">
        <header className="modal-header">
          <button type="button" onClick={onClose}>
            Закрыть
          </button>
        </header>
        <input aria-label="Название" autoFocus={autoFocusName} />
        <button type="button" disabled>
          Недоступно
        </button>
        <button type="button">Сохранить</button>
      </section>
    </ModalBackdrop>
  );
}

function Page({ autoFocusName = false }: { autoFocusName?: boolean }) {
  const [open, setOpen] = useState(false);
  return (
    <>
      <button type="button" onClick={() => setOpen(true)}>
        Открыть
      </button>
      {open && <Dialog onClose={() => setOpen(false)} autoFocusName={autoFocusName} />}
    </>
  );
}

/** The focused control's label, or its text; nothing while focus is on the page itself. */
function focusedName(): string | null {
  const active = document.activeElement;
  if (!active || active === document.body) return null;
  return active.getAttribute('aria-label') ?? active.textContent;
}

function openFromButton(autoFocusName = false): void {
  render(<Page autoFocusName={autoFocusName} />);
  const opener = screen.getByRole('button', { name: 'Открыть' });
  opener.focus();
  fireEvent.click(opener);
}

describe('ModalBackdrop', () => {
  it.each([
    ['moves focus to the first field past the header', false],
    ['leaves focus on a field that took it itself', true],
  ])('%s', (_case, autoFocusName) => {
    openFromButton(autoFocusName);
    expect(focusedName()).toBe('Название');
  });

  it.each([
    ['Tab from the last control goes to the first', 'Сохранить', false, 'Закрыть'],
    ['Shift+Tab from the first control goes to the last', 'Закрыть', true, 'Сохранить'],
  ])('%s', (_case, from, shiftKey, to) => {
    openFromButton();
    const start = screen.getByRole('button', { name: from });
    start.focus();
    fireEvent.keyDown(start, { key: 'Tab', shiftKey });
    expect(focusedName()).toBe(to);
  });

  it('lets Tab move normally between controls in the middle', () => {
    openFromButton();
    const field = screen.getByLabelText('Название');
    const event = fireEvent.keyDown(field, { key: 'Tab' });
    expect(event).toBe(true);
  });

  it.each([
    ['Escape', () => fireEvent.keyDown(screen.getByLabelText('Название'), { key: 'Escape' })],
    ['the close button', () => fireEvent.click(screen.getByRole('button', { name: 'Закрыть' }))],
  ])('gives focus back to the opener after closing by %s', (_way, close) => {
    openFromButton();
    close();
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(focusedName()).toBe('Открыть');
  });

  it('gives focus back to the first opener when a modal that replaced another closes', () => {
    function Chain() {
      const [step, setStep] = useState<'none' | 'list' | 'form'>('none');
      return (
        <>
          <button type="button" onClick={() => setStep('list')}>
            Начать
          </button>
          {step === 'list' && (
            <ModalBackdrop onClose={() => setStep('none')}>
              <button type="button" onClick={() => setStep('form')}>
                Шаблон
              </button>
            </ModalBackdrop>
          )}
          {step === 'form' && (
            <ModalBackdrop onClose={() => setStep('none')}>
              <input aria-label="Имя" autoFocus />
            </ModalBackdrop>
          )}
        </>
      );
    }
    render(<Chain />);
    const start = screen.getByRole('button', { name: 'Начать' });
    start.focus();
    fireEvent.click(start);
    fireEvent.click(screen.getByRole('button', { name: 'Шаблон' }));
    expect(focusedName()).toBe('Имя');
    fireEvent.keyDown(screen.getByLabelText('Имя'), { key: 'Escape' });
    expect(focusedName()).toBe('Начать');
  });

  it('closes once on Escape', () => {
    const onClose = vi.fn();
    render(<Dialog onClose={onClose} />);
    fireEvent.keyDown(screen.getByLabelText('Название'), { key: 'Escape' });
    expect(onClose).toHaveBeenCalledOnce();
  });
});
