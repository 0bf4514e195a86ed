-- The migrations against the local server's own layouts (its --print-schema,
-- given as :schema): the same tables, columns and types, keys, access rule of
-- each table, later-wins rule, embeds, buckets and database functions. Every
-- difference is named; any fails the run.

create temp table local_schema as select (:'schema')::jsonb as doc;

-- Keys the hosted schema holds beyond the local server's, each for a request
-- the program makes that a Postgres upsert can only serve so.
create temp table hosted_only_keys (table_name text, columns text[], why text);
insert into hosted_only_keys values
  ('user_devices', '{id}', 'the program upserts its installation with the conflict column "id" alone');

create temp table expected_tables as
select t ->> 'name' as name, t ->> 'rule' as rule, (t ->> 'later_wins')::boolean as later_wins, t
from local_schema, jsonb_array_elements(doc -> 'tables') t;

do $$
declare
  problems text[] := '{}';
  line text;
begin
  if (select count(*) from expected_tables) = 0 then
    raise exception 'the local server described no table';
  end if;

  -- Tables: each side has every table of the other.
  for line in
    select 'table only in the local server: ' || e.name from expected_tables e
    where to_regclass('public.' || quote_ident(e.name)) is null
    union all
    select 'table only in the migrations: ' || c.relname from pg_class c
    where c.relnamespace = 'public'::regnamespace and c.relkind in ('r', 'p')
      and c.relname not in (select name from expected_tables)
  loop problems := problems || line; end loop;

  -- Columns and their types; the owner's id is the accounts' uuid.
  for line in
    with wanted as (
      select e.name as table_name, col ->> 'name' as column_name,
             case when col ->> 'name' = 'user_id' then 'uuid'
                  else case col ->> 'type' when 'integer' then 'bigint' when 'real' then 'double precision'
                                           when 'boolean' then 'boolean' when 'json' then 'jsonb' else 'text' end
             end as data_type
      from expected_tables e, jsonb_array_elements(e.t -> 'columns') col),
    present as (
      select c.table_name::text, c.column_name::text, c.data_type::text from information_schema.columns c
      where c.table_schema = 'public' and c.table_name in (select name from expected_tables))
    select format('column %s.%s %s only in the local server', w.table_name, w.column_name, w.data_type)
    from (select * from wanted except select * from present) w
    union all
    select format('column %s.%s %s only in the migrations', p.table_name, p.column_name, p.data_type)
    from (select * from present except select * from wanted) p
  loop problems := problems || line; end loop;

  -- Primary and unique keys, each as the set of its columns.
  for line in
    with wanted as (
      select e.name as table_name, 'p' as kind,
             array(select k from jsonb_array_elements_text(e.t -> 'primary_key') k order by k) as columns
      from expected_tables e where jsonb_array_length(e.t -> 'primary_key') > 0
      union all
      select e.name, 'u', array(select k from jsonb_array_elements_text(u) k order by k)
      from expected_tables e, jsonb_array_elements(e.t -> 'unique_keys') u),
    present as (
      select r.relname::text as table_name, k.contype::text as kind,
             array(select a.attname::text from pg_attribute a
                   where a.attrelid = k.conrelid and a.attnum = any (k.conkey) order by a.attname) as columns
      from pg_constraint k join pg_class r on r.oid = k.conrelid
      where r.relnamespace = 'public'::regnamespace and k.contype in ('p', 'u'))
    select format('%s key %s of %s only in the local server', case w.kind when 'p' then 'primary' else 'unique' end,
                  w.columns, w.table_name)
    from (select * from wanted except select * from present) w
    union all
    select format('%s key %s of %s only in the migrations', case p.kind when 'p' then 'primary' else 'unique' end,
                  p.columns, p.table_name)
    from (select * from present except select * from wanted) p
    where p.table_name in (select name from expected_tables)
      and not (p.kind = 'u' and (p.table_name, p.columns) in (select table_name, columns from hosted_only_keys))
  loop problems := problems || line; end loop;

  -- Every table has row-level security on and at least one policy.
  for line in
    select format('%s has no row-level security', e.name) from expected_tables e
    join pg_class c on c.oid = to_regclass('public.' || quote_ident(e.name))
    where not c.relrowsecurity
    union all
    select format('%s has no policy', e.name) from expected_tables e
    where to_regclass('public.' || quote_ident(e.name)) is not null
      and not exists (select 1 from pg_policies p where p.schemaname = 'public' and p.tablename = e.name)
  loop problems := problems || line; end loop;

  -- The access rule: the owner's rows, read by anyone, or the operators'.
  for line in
    select format('%s (%s): %s', e.name, e.rule, why) from expected_tables e,
    lateral (
      select 'the publishable key alone may ' || lower(p) as why
      from unnest(array['SELECT', 'INSERT', 'UPDATE', 'DELETE', 'TRUNCATE']) p
      where e.rule in ('owner', 'operator') and to_regclass('public.' || quote_ident(e.name)) is not null
        and has_table_privilege('anon', 'public.' || quote_ident(e.name), p)
      union all
      select 'a signed-in user may ' || lower(p)
      from unnest(array['INSERT', 'UPDATE', 'DELETE', 'TRUNCATE']) p
      where e.rule in ('catalogue', 'operator') and to_regclass('public.' || quote_ident(e.name)) is not null
        and (has_table_privilege('authenticated', 'public.' || quote_ident(e.name), p)
             or has_table_privilege('anon', 'public.' || quote_ident(e.name), p))
      union all
      select 'everyone may not read it'
      where e.rule = 'catalogue' and to_regclass('public.' || quote_ident(e.name)) is not null
        and not (has_table_privilege('anon', 'public.' || quote_ident(e.name), 'SELECT')
                 and exists (select 1 from pg_policies p where p.tablename = e.name and p.cmd = 'SELECT'
                             and p.qual = 'true' and p.roles @> array['anon'::name]))
      union all
      select format('policy %s does not hold rows to their owner', p.policyname)
      from pg_policies p
      where e.rule = 'owner' and p.schemaname = 'public' and p.tablename = e.name
        and (coalesce(p.qual, '') || coalesce(p.with_check, '')) !~ '^(\(user_id = \( SELECT auth\.uid\(\) AS uid\)\))+$'
      union all
      select format('policy %s lets more than a proved operator read', p.policyname)
      from pg_policies p
      where e.rule = 'operator' and p.schemaname = 'public' and p.tablename = e.name
        and (p.cmd <> 'SELECT' or p.qual !~ '^\( SELECT app_private\.is_proved_operator\(\) AS is_proved_operator\)$')
      union all
      select format('the %s policy is missing', cmd)
      from unnest(array['SELECT', 'INSERT', 'UPDATE', 'DELETE']) cmd
      where e.rule = 'owner'
        and not exists (select 1 from pg_policies p where p.schemaname = 'public' and p.tablename = e.name and p.cmd = cmd)
    ) reasons
  loop problems := problems || line; end loop;

  -- Of the private routines, callers run only what the policies and triggers call.
  for line in
    select format('%s may run app_private.%s', r.rolname, p.proname)
    from pg_proc p, pg_roles r
    where p.pronamespace = 'app_private'::regnamespace and r.rolname in ('anon', 'authenticated')
      and has_function_privilege(r.oid, p.oid, 'EXECUTE')
      and not (p.proname = 'row_moment' or (p.proname = 'is_proved_operator' and r.rolname = 'authenticated'))
  loop problems := problems || line; end loop;

  -- The later copy wins where the rows carry an update time.
  for line in
    select format('%s: the later-wins trigger is %s', e.name, case when e.later_wins then 'missing' else 'there, but the local server has no such rule' end)
    from expected_tables e
    where e.later_wins <> exists (select 1 from pg_trigger g where g.tgrelid = to_regclass('public.' || quote_ident(e.name))
                                  and g.tgname = 'keep_later_row')
  loop problems := problems || line; end loop;

  -- What one account may keep in each of its tables is bounded, as on the local server.
  for line in
    select format('%s: the account storage bound is missing', e.name)
    from expected_tables e
    where e.rule = 'owner'
      and not exists (select 1 from pg_trigger g where g.tgrelid = to_regclass('public.' || quote_ident(e.name))
                      and g.tgname = 'keep_account_within_bound')
  loop problems := problems || line; end loop;

  -- Embeds: a computed relationship named as the embed, from the table to its target.
  for line in
    with wanted as (
      select e.name as table_name, m ->> 'name' as embed, m ->> 'target' as target
      from expected_tables e, jsonb_array_elements(e.t -> 'embeds') m),
    present as (
      select format_type(p.proargtypes[0], null) as table_name, p.proname::text as embed,
             format_type(p.prorettype, null) as target
      from pg_proc p
      where p.pronamespace = 'public'::regnamespace and p.pronargs = 1 and p.proretset
        and exists (select 1 from pg_class c where c.reltype = p.proargtypes[0]))
    select format('embed %s of %s (%s) only in the local server', w.embed, w.table_name, w.target)
    from (select * from wanted except select * from present) w
    union all
    select format('embed %s of %s (%s) only in the migrations', p.embed, p.table_name, p.target)
    from (select * from present except select * from wanted) p
  loop problems := problems || line; end loop;

  -- Database functions the program calls through rpc/.
  for line in
    with wanted as (select f as name from local_schema, jsonb_array_elements_text(doc -> 'functions') f),
    present as (
      select distinct p.proname::text as name from pg_proc p
      where p.pronamespace = 'public'::regnamespace
        and not (p.pronargs = 1 and exists (select 1 from pg_class c where c.reltype = p.proargtypes[0])))
    select 'function only in the local server: ' || name from (select * from wanted except select * from present) w
    union all
    select 'function only in the migrations: ' || name from (select * from present except select * from wanted) p
  loop problems := problems || line; end loop;

  -- Buckets and whether anyone may read them.
  for line in
    with wanted as (
      select b ->> 'name' as name, (b ->> 'rule') = 'public' as public
      from local_schema, jsonb_array_elements(doc -> 'buckets') b),
    present as (select id as name, public from storage.buckets)
    select format('bucket %s (%s) only in the local server', name, case when public then 'public' else 'private' end)
    from (select * from wanted except select * from present) w
    union all
    select format('bucket %s (%s) only in the migrations', name, case when public then 'public' else 'private' end)
    from (select * from present except select * from wanted) p
  loop problems := problems || line; end loop;

  if cardinality(problems) > 0 then
    raise exception E'the migrations and the local server differ:\n  %', array_to_string(problems, E'\n  ');
  end if;
  raise notice 'schema: % tables, % buckets and % functions alike', (select count(*) from expected_tables),
    (select jsonb_array_length(doc -> 'buckets') from local_schema),
    (select jsonb_array_length(doc -> 'functions') from local_schema);
end
$$;
