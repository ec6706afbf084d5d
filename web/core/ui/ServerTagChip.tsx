import type { KeyboardEvent, MouseEvent } from 'react';

export interface ServerTagChipProps {
  tag: string;
  iconUrl?: string | null;
  /** Given when the tag names a server the user can open; the chip then becomes a button. */
  onOpenServer?(): void;
}

export function ServerTagChip({ tag, iconUrl, onOpenServer }: ServerTagChipProps) {
  const content = (
    <>
      {iconUrl && <img className="server-tag-icon" src={iconUrl} alt="" />}
      <span>{tag}</span>
    </>
  );
  if (!onOpenServer) {
    return (
      <span className="server-tag" title={`Тег сервера: ${tag}`}>
        {content}
      </span>
    );
  }
  // The chip sits inside clickable rows and names; opening the server must not also open those.
  const open = (event: MouseEvent | KeyboardEvent) => {
    event.preventDefault();
    event.stopPropagation();
    onOpenServer();
  };
  return (
    <button
      type="button"
      className="server-tag is-link"
      title={`Перейти на сервер: ${tag}`}
      onClick={open}
      onKeyDown={(event) => {
        if (event.key === 'Enter' || event.key === ' ') open(event);
      }}
    >
      {content}
    </button>
  );
}
