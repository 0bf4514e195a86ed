-- What the other migrations share: a schema the REST interface does not
-- serve, the moment of a row's version, the rule of tables whose later copy
-- wins, and the set-up of the three kinds of table access.

create schema if not exists app_private;
revoke all on schema app_private from public;
grant usage on schema app_private to service_role;

-- A row version's moment in microseconds since the epoch: a whole number is
-- milliseconds; text is ISO 8601 with any number of fraction digits and an
-- optional zone (none means UTC). Null for anything else.
create or replace function app_private.row_moment(value jsonb)
returns bigint
language plpgsql
immutable
set search_path = ''
as $$
declare
  parts text[];
  zone text;
begin
  if value is null then
    return null;
  end if;
  if jsonb_typeof(value) = 'number' then
    if value::text ~ '^-?[0-9]+$' then
      return (value::text)::bigint * 1000;
    end if;
    return null;
  end if;
  if jsonb_typeof(value) <> 'string' then
    return null;
  end if;
  parts := regexp_match(btrim(value #>> '{}'),
    '^([0-9]{4}-[0-9]{2}-[0-9]{2})[T ]([0-9]{2}:[0-9]{2}(?::[0-9]{2})?)(?:\.([0-9]+))?(Z|[+-][0-9]{2}(?::?[0-9]{2})?)?$');
  if parts is null then
    return null;
  end if;
  zone := coalesce(parts[4], 'Z');
  if length(zone) = 3 then
    zone := zone || ':00';
  elsif length(zone) = 5 then
    zone := substr(zone, 1, 3) || ':' || substr(zone, 4);
  end if;
  begin
    return (extract(epoch from (parts[1] || 'T' || parts[2] || zone)::timestamptz))::bigint * 1000000
      + left(coalesce(parts[3], '') || '000000', 6)::bigint;
  exception when others then
    return null;
  end;
end;
$$;

-- A write never replaces a row that changed later, and an older live copy
-- never revives a tombstone; a deletion wins over a change of the same
-- moment. The row left as it is stays out of the written rows.
create or replace function app_private.keep_later_row()
returns trigger
language plpgsql
set search_path = ''
as $$
declare
  stored jsonb := to_jsonb(old);
  incoming jsonb := to_jsonb(new);
  stored_updated bigint := app_private.row_moment(stored -> 'updated_at');
  incoming_updated bigint := app_private.row_moment(incoming -> 'updated_at');
  stored_deleted bigint := app_private.row_moment(stored -> 'deleted_at');
begin
  if stored_updated is not null and (incoming_updated is null or incoming_updated < stored_updated) then
    return null;
  end if;
  if stored_deleted is not null and incoming ? 'deleted_at' and incoming -> 'deleted_at' = 'null'::jsonb
     and (incoming_updated is null or incoming_updated <= stored_deleted) then
    return null;
  end if;
  return new;
end;
$$;

create or replace procedure app_private.keep_later_rows(target regclass)
language plpgsql
set search_path = ''
as $$
begin
  execute format('create trigger keep_later_row before update on %s for each row execute function app_private.keep_later_row()', target);
end;
$$;

-- Rows that belong to the account in "user_id": each account reads and
-- writes only its own, the publishable key alone none.
create or replace procedure app_private.owned_by_user(target regclass)
language plpgsql
set search_path = ''
as $$
begin
  execute format('alter table %s enable row level security', target);
  execute format('revoke all on table %s from anon, authenticated', target);
  execute format('grant select, insert, update, delete on table %s to authenticated', target);
  execute format('grant all on table %s to service_role', target);
  execute format('create policy own_rows_read on %s for select to authenticated using (user_id = (select auth.uid()))', target);
  execute format('create policy own_rows_insert on %s for insert to authenticated with check (user_id = (select auth.uid()))', target);
  execute format('create policy own_rows_update on %s for update to authenticated using (user_id = (select auth.uid())) with check (user_id = (select auth.uid()))', target);
  execute format('create policy own_rows_delete on %s for delete to authenticated using (user_id = (select auth.uid()))', target);
end;
$$;

-- The operators' content: every caller reads it, only the service role writes.
create or replace procedure app_private.readable_by_anyone(target regclass)
language plpgsql
set search_path = ''
as $$
begin
  execute format('alter table %s enable row level security', target);
  execute format('revoke all on table %s from anon, authenticated', target);
  execute format('grant select on table %s to anon, authenticated', target);
  execute format('grant all on table %s to service_role', target);
  execute format('create policy anyone_reads on %s for select to anon, authenticated using (true)', target);
end;
$$;
