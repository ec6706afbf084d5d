import type { Cosmetic, Server, ServerFuel } from '../../core/api';
import { CosmeticGallery } from './CosmeticGallery';
import { TextField } from './TextField';
import { TAG_MAX_LENGTH, tagIconSection, tagSection, type ServerProfileForm } from './profileForm';

export interface TagFieldsProps {
  fuel: ServerFuel | null;
  server: Server;
  form: ServerProfileForm;
  tagIcons: Cosmetic[];
  onChange(changes: Partial<ServerProfileForm>): void;
}

export function TagFields({ fuel, server, form, tagIcons, onChange }: TagFieldsProps) {
  const section = tagSection(fuel, server);
  if (!fuel || section.kind === 'hidden') return null;
  const iconSection = tagIconSection(fuel, server, form);
  const iconLock = iconSection.kind === 'locked' && <p className="field-hint">{iconSection.text}</p>;
  if (section.kind === 'locked') {
    return (
      <>
        <p className="field-hint">{section.text}</p>
        {iconLock}
      </>
    );
  }
  return (
    <>
      <TextField
        label="Тег сервера"
        value={form.tag}
        maxLength={TAG_MAX_LENGTH}
        spellCheck={false}
        onText={(text) => onChange({ tag: text.toUpperCase() })}
        hint={section.hint}
      />
      {iconLock}
      {iconSection.kind === 'picker' && (
        <div className="field tag-icon-field">
          <span>Значок тега</span>
          {form.tagIconUrl !== '' && (
            <div className="tag-icon-current">
              <img src={form.tagIconUrl} alt="" />
              <button type="button" className="link-button" onClick={() => onChange({ tagIconUrl: '' })}>
                Убрать значок
              </button>
            </div>
          )}
          <CosmeticGallery
            items={tagIcons}
            selectedUrl={form.tagIconUrl}
            onPick={(tagIconUrl) => onChange({ tagIconUrl })}
          />
        </div>
      )}
    </>
  );
}
