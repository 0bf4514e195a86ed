-- What one account may keep in one table: 64 MiB of its rows' text, as the
-- local server bounds it. A write past it is refused whole (SQLSTATE 54000,
-- which the REST interface answers 413) and changes nothing.

create or replace function app_private.keep_account_within_bound()
returns trigger
language plpgsql
set search_path = ''
as $$
declare
  bound constant bigint := 64 * 1024 * 1024;
  stored bigint;
begin
  execute format('select coalesce(sum(octet_length(t::text)), 0) from %I.%I t where t.user_id = $1',
                 tg_table_schema, tg_table_name)
    into stored using new.user_id;
  if stored > bound then
    raise exception 'This account''s % hold more than % bytes', tg_table_name, bound
      using errcode = '54000';
  end if;
  return null;
end;
$$;

revoke execute on function app_private.keep_account_within_bound() from public;

do $$
declare
  target text;
begin
  foreach target in array array[
    'user_devices', 'user_profiles', 'user_passages', 'user_topics', 'user_notes', 'user_markups',
    'user_references', 'user_passage_topics', 'user_verse_notes', 'user_verse_note_appearances',
    'user_synced_rows', 'user_devotional_state', 'user_ai_conversations', 'user_journal_entries',
    'user_installed_library', 'user_topic_scans', 'user_topic_scan_items'] loop
    execute format('create trigger keep_account_within_bound after insert or update on public.%I '
                   'for each row execute function app_private.keep_account_within_bound()', target);
  end loop;
end
$$;
